/*
 * Times the loading screen. At start it schedules the hand-over, then picks a label and perhaps an
 * interstitial; the hand-over counts the visit and passes control to SettingPopup, or loads the
 * target itself when the main camera has none.
 */
#include "menus/loading.h"

#include "input/game_manager.h"
#include "menus/ads_link.h"
#include "menus/setting_popup.h"
#include "platform/core/log.h"
#include "platform/core/setup_error.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/motion/delayed_action.h"
#include "platform/scene/scene_manager.h"

namespace playrooms {

void loading::start() {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  w.time().timeScale = 1;
  g.ForPause = false;
  // Scheduled before the early returns below, so the screen ends after the wait whether or not an
  // ad or a network is there.
  invokeLater(*this, "nextactive", 4.0f);
  const int n = g.ads;
  // The counter holds finished visits: 0 and 1 (first and second visit) take the plain label, 2
  // goes on to the ad test, 3 is plain again.
  if (n <= 0 || n % 2 == 1) {
    showLabel(LoadingText);
    return;
  }
  if (!Device::isReachable()) return;
  // The link answers false until the ad manager has started and finished loading one.
  if (AdsLink::of(w).isInterstitialLoaded()) {
    showLabel(loadingadtext);
    invokeLater(*this, "ads", 2.0f);
  } else {
    showLabel(LoadingText);
  }
}

void loading::showLabel(const Sprite& look) {
  SpriteView* view = Loading->getComponent<SpriteView>();
  if (!view) throw SetupError(Loading->path() + " has no SpriteView to show the loading picture");
  view->sprite = look;
}

void loading::ads() { AdsLink::of(object().world()).ShowInterstitial(); }

void loading::nextactive() {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  g.ads += 1;
  if (SettingPopup* popup = SettingPopup::onMainCamera(w)) {
    popup->nextforload();
    return;
  }
  // Without the settings behaviour the hand-over would never come: go on directly.
  Log::error("Loading: the main camera has no SettingPopup; opening the target directly");
  g.ForPause = g.ForUI = g.ForEscape = false;
  w.system<SceneManager>().loadScene(SettingPopup::checkedTarget(w, g.loading));
}

}  // namespace playrooms
