/*
 * Picks the camera in use and converts between screen pixels and world units. Both conversions
 * measure from the viewport's centre, which shows the camera's position, and take their scale from
 * its height alone, so a wider viewport shows more without stretching.
 */
#include "platform/core/camera.h"

#include "platform/core/world.h"

namespace playrooms {

Camera* Camera::main() {
  World* w = World::tryCurrent();
  return w ? main(*w) : nullptr;
}

Camera* Camera::main(World& world) {
  Camera* first = nullptr;
  for (Camera* c : world.findComponents<Camera>()) {
    if (!c->enabled()) continue;
    // A tagged camera wins even after an untagged one was found, but a disabled one is skipped
    // despite its tag.
    if (c->object().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

ScreenRect Camera::viewport() const { return gameRect(object().world().screen()); }

float Camera::aspect() const {
  const ScreenRect v = viewport();
  return v.height > 0 ? v.width / v.height : 1.0f;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const ScreenRect v = viewport();
  Vec3 c = node().position();
  // With size 5 and a viewport 600 pixels high, 10 / 600 makes 60 pixels one unit.
  float unitsPerPixel = v.height > 0 ? 2.0f * orthographicSize / v.height : 0;
  return {c.x + (screen.x - (v.x + v.width * 0.5f)) * unitsPerPixel,
          c.y + (screen.y - (v.y + v.height * 0.5f)) * unitsPerPixel, c.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const ScreenRect v = viewport();
  Vec3 c = node().position();
  float pixelsPerUnit = orthographicSize > 0 ? v.height / (2.0f * orthographicSize) : 0;
  return {(world.x - c.x) * pixelsPerUnit + v.x + v.width * 0.5f, (world.y - c.y) * pixelsPerUnit + v.y + v.height * 0.5f,
          world.z - c.z};
}

void Camera::awake() {
  Vec3 p = node().position();
  if (p.z == 0) node().setPosition({p.x, p.y, -10});
}

}  // namespace playrooms
