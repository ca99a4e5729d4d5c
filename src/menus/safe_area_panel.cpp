/*
 * Turns the safe area from pixels into anchors, once in awake and then on each change event while
 * the panel is enabled.
 */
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

void SafeAreaPanel::RefreshPanel(ScreenRect r) {
  const Screen& s = object().world().screen();
  if (s.width <= 0 || s.height <= 0) return;
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  UiRect& rect = *_panelRect;
  // On a screen 2000 wide, an area starting at x 100 with width 1800 gives horizontal anchors of
  // 0.05 and 0.95.
  rect.anchorMin = {r.x / w, r.y / h};
  rect.anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
}

}  // namespace playrooms
