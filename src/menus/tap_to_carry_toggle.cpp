/*
 * Flips a stored preference and shows the picture that matches it, reading the preference afresh
 * each time, so the button holds no copy of the setting.
 */
#include "menus/tap_to_carry_toggle.h"

#include "input/game_manager.h"
#include "menus/menu_sounds.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_image.h"

namespace playrooms {

bool TapToCarryToggle::isOn() { return Prefs::global().getInt(GameManager::kTapToCarryKey) == 1; }

void TapToCarryToggle::start() { showLook(); }

void TapToCarryToggle::Toggle() {
  Prefs::global().setInt(GameManager::kTapToCarryKey, isOn() ? 0 : 1);
  playButtonClick(object().world());
  showLook();
}

void TapToCarryToggle::showLook() {
  const Sprite& look = isOn() ? TapToCarryOn : TapToCarryOff;
  // Without a picture for this state the button keeps the one it has.
  if (!look) return;
  if (UiImage* image = object().getComponent<UiImage>()) image->sprite = look;
}

}  // namespace playrooms
