// SafeAreaPanel: keeps its own UI rect over the screen's safe area, by anchors in screen
// fractions, for as long as it is enabled. Give it a UiRect with zero offsets directly under a
// canvas. A screen of no size (a minimised window) leaves the panel where it was.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/screen_rect.h"

namespace playrooms {

class UiRect;

class SafeAreaPanel : public Behaviour {
 public:
  void RefreshPanel(ScreenRect r);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Ref<UiRect> _panelRect;
};

}  // namespace playrooms
