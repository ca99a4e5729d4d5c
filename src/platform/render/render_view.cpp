#include "platform/render/render_view.h"

#include "platform/core/camera.h"
#include "platform/core/screen_rect.h"
#include "platform/core/world.h"

namespace playrooms {

// Camera::main() answers for World::current(); drawing names its world explicitly, so the same
// rule is applied to that world.
Camera* mainCameraOf(World& world) {
  Camera* first = nullptr;
  for (Camera* c : world.findComponents<Camera>()) {
    if (!c->enabled()) continue;
    if (c->object().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

RenderView viewOf(World& world) {
  RenderView v;
  const Screen& s = world.screen();
  v.width = s.width > 0 ? s.width : 1;
  v.height = s.height > 0 ? s.height : 1;
  float orthographicSize = 5;
  if (Camera* cam = mainCameraOf(world)) {
    orthographicSize = cam->orthographicSize;
    v.center = cam->node().position().xy();
    v.background = cam->backgroundColor;
  }
  // The same viewport Camera::viewport() gives: the screen below a covered top strip.
  const ScreenRect port = gameRect(s);
  const float portHeight = port.height > 0 ? port.height : 1;
  v.pixelsPerUnit = orthographicSize > 0 ? portHeight / (2.0f * orthographicSize) : 0;
  v.centerX = port.x + port.width * 0.5f;
  v.centerY = static_cast<float>(v.height) - (port.y + portHeight * 0.5f);
  return v;
}

}  // namespace playrooms
