#include "items/finger_reach.h"

#include <algorithm>
#include <cmath>

#include "input/camera_controller.h"
#include "items/drop_search.h"
#include "items/interactable.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace playrooms::FingerReach {

namespace {
// About a fingertip, in world units (7 mm on a 10-inch tablet): less than this showing is too
// little to pick up.
constexpr float kFingertip = 0.5f;

float overlap(float lo1, float hi1, float lo2, float hi2) { return std::min(hi1, hi2) - std::max(lo1, lo2); }
}  // namespace

std::optional<Box> of(World& world) {
  Camera* camera = Camera::main(world);
  if (!camera) return std::nullopt;
  const Screen& screen = world.screen();
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * static_cast<float>(screen.width) / static_cast<float>(std::max(1, screen.height));
  const Vec3 at = camera->node().position();
  float left = at.x, right = at.x;
  // The camera pans between its limits; limits that cross (a room narrower than the view) keep
  // it where it is.
  if (CameraController* pan = CameraController::shared(world).instance.get();
      pan && pan->isActiveAndEnabled() && pan->minimum_CameraX <= pan->maximum_CameraX) {
    left = std::min(left, pan->minimum_CameraX);
    right = std::max(right, pan->maximum_CameraX);
  }
  return Box::fromMinMax({left - halfWidth, at.y - halfHeight, -1e6f}, {right + halfWidth, at.y + halfHeight, 1e6f});
}

bool touches(const Box& reach, const Box& body) {
  // A body smaller than a fingertip needs to be all in; the slack keeps that exact in floats.
  constexpr float kSlack = 1e-4f;
  float needX = std::min(kFingertip, body.size().x) - kSlack, needY = std::min(kFingertip, body.size().y) - kSlack;
  return overlap(reach.min().x, reach.max().x, body.min().x, body.max().x) >= needX &&
         overlap(reach.min().y, reach.max().y, body.min().y, body.max().y) >= needY;
}

std::optional<FloorPlace> nearestFloorInReach(Interactable& item, const Box& reach) {
  World& world = item.object().world();
  const Vec3 p = item.node().position();
  const Box body = bodyOf(item);
  const Vec3 fromBody = body.center - p;  // where the body sits from the item's position
  // Keep the whole body inside the reach where it fits, with a fingertip to spare.
  const float halfWidth = std::min(body.extents.x, 0.5f * reach.size().x - kFingertip);
  std::optional<FloorPlace> best;
  float bestDistance = 0;
  for (SceneObject* g : world.findAllWithTag("Ground")) {
    Collider* strip = g->getComponent<Collider>();
    if (!strip || !searchable(*strip)) continue;
    const Box floor = strip->bounds();
    float lo = std::max(floor.min().x, reach.min().x + kFingertip + halfWidth - fromBody.x);
    float hi = std::min(floor.max().x, reach.max().x - kFingertip - halfWidth - fromBody.x);
    if (lo > hi) continue;
    Vec3 at{std::clamp(p.x, lo, hi), g->node().position().y, p.z};
    Box there{at + fromBody, body.extents};
    if (!touches(reach, there)) continue;
    float d = Vec3::distance(at, p);
    if (!best || d < bestDistance) {
      bestDistance = d;
      best = FloorPlace{strip, at};
    }
  }
  return best;
}

}  // namespace playrooms::FingerReach
