/*
 * Gates the menu on a stored acceptance. At start the screen either hides, starts the ads link and
 * releases the two GameManager flags, or it sets both flags and waits; the button then stores the
 * acceptance and does the same release itself.
 */
#include "menus/ads_consent.h"

#include "input/game_manager.h"
#include "menus/ads_link.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_button.h"

namespace playrooms {

namespace {
constexpr int kAccepted = 100;
}

void AdsConsent::start() {
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  PolicyButton->onClick.add(this, &AdsConsent::ButtonTapped);
  if (Prefs::global().getInt("PolicyOff") == kAccepted) {
    object().setActive(false);
    AdsLink::of(w).InitializeAds();
    g.ForPause = g.ForTutorial = false;
  } else {
    g.ForPause = g.ForTutorial = true;
  }
}

void AdsConsent::onDestroy() {
  if (PolicyButton) PolicyButton->onClick.remove(this, &AdsConsent::ButtonTapped);
}

void AdsConsent::ButtonTapped() {
  // After the first click the stored value is 100, so a repeated click returns here and ads are
  // not initialised twice.
  if (Prefs::global().getInt("PolicyOff") != 0) return;
  World& w = object().world();
  GameManager& g = GameManager::Instance(w);
  Prefs::global().setInt("PolicyOff", kAccepted);
  object().setActive(false);
  g.ForPause = g.ForTutorial = false;
  AdsLink::of(w).InitializeAds();
}

}  // namespace playrooms
