#include "platform/ui/canvas.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

// Both follow the part of the screen the game is laid out in, as the camera's view does, so a
// covered top strip shrinks the UI and the room alike and keeps them in step.
float Canvas::scaleFactor() const {
  float refHeight = referenceResolution.y > 0 ? referenceResolution.y : 720.0f;
  return gameRect(object().world().screen()).height / refHeight;
}

ScreenRect Canvas::rootRect() const {
  const Screen& s = object().world().screen();
  return useSafeArea ? safeAreaRect(s) : gameRect(s);
}

void Canvas::awake() { object().world().system<UiSystem>(); }

}  // namespace playrooms
