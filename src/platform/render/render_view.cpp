#include "platform/render/render_view.h"

#include "platform/core/camera.h"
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
  v.pixelsPerUnit = orthographicSize > 0 ? v.height / (2.0f * orthographicSize) : 0;
  return v;
}

}  // namespace playrooms
