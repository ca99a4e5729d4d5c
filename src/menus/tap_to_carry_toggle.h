// TapToCarryToggle: the settings popup's picture toggle for tap-to-carry, on the button itself.
// Off by default; on, a tap on an item lifts it and the next tap sends it where it can go, for
// children whose hands cannot hold a drag (item_mover.h). The choice is stored in the
// preference GameManager::kTapToCarryKey and the button shows it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sprite.h"

namespace playrooms {

class TapToCarryToggle : public Behaviour {
 public:
  Sprite TapToCarryOn, TapToCarryOff;  // the button's picture with the setting on and off

  // The button's press: the setting flips, with the menus' click.
  void Toggle();
  static bool isOn();

  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void showLook();
};

}  // namespace playrooms
