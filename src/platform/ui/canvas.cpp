/*
 * Works out a canvas's scale and layout rectangle from the world's current screen on each call, so
 * a resize needs no update here.
 */
#include "platform/ui/canvas.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

float Canvas::scaleFactor() const {
  // On a 1080 pixel high screen the default gives 1.5.
  float refHeight = referenceResolution.y > 0 ? referenceResolution.y : 720.0f;
  return static_cast<float>(object().world().screen().height) / refHeight;
}

ScreenRect Canvas::rootRect() const {
  const Screen& s = object().world().screen();
  return useSafeArea ? safeAreaRect(s) : screenRect(s);
}

void Canvas::awake() { object().world().system<UiSystem>(); }

}  // namespace playrooms
