#include "menus/safe_area_panel.h"

#include "menus/safe_area_detection.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"

namespace playrooms {

void SafeAreaPanel::awake() {
  _panelRect = Ref<UiRect>(object().getComponent<UiRect>());
  RefreshPanel(safeAreaRect(object().world().screen()));
}

void SafeAreaPanel::onEnable() {
  SafeAreaDetection::OnSafeAreaChanged(object().world()).add(this, &SafeAreaPanel::RefreshPanel);
}

void SafeAreaPanel::onDisable() {
  SafeAreaDetection::OnSafeAreaChanged(object().world()).remove(this, &SafeAreaPanel::RefreshPanel);
}

// Fractions of the part of the screen the canvas lays out in: the whole screen, or the part below
// a banner's strip (whose bottom the safe area's top then meets).
void SafeAreaPanel::RefreshPanel(ScreenRect r) {
  const ScreenRect g = gameRect(object().world().screen());
  if (g.width <= 0 || g.height <= 0) return;
  const float w = g.width, h = g.height;
  UiRect& rect = *_panelRect;
  rect.anchorMin = {r.x / w, r.y / h};
  rect.anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
}

}  // namespace playrooms
