/*
 * Shows the ads consent question until the preferences hold an answer, then goes straight on to
 * starting the ads service, which also needs the accepted privacy policy.
 */
#include "menus/concent_and_policy.h"

#include "menus/ads_link.h"
#include "menus/menu_sounds.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace playrooms {

void ConcentAndPolicy::start() {
  // Only the key's presence counts: a stored 0 is an answer too.
  if (Prefs::global().hasKey("ConsentSet")) {
    consentPanel->setActive(false);
    startAdsIfPolicyAccepted();
  } else {
    consentPanel->setActive(true);
  }
}

void ConcentAndPolicy::startAdsIfPolicyAccepted() {
  if (Prefs::global().getInt("PolicyOff") != 100) {
    Log::debug("Consent: the privacy policy is not accepted yet; the ads service waits");
    return;
  }
  AdsLink::of(object().world()).InitializeAds();
}

void ConcentAndPolicy::answer(int consent) {
  playButtonClick(object().world());
  // Stored before the start below, because the ad manager reads the consent itself.
  Prefs::global().setInt("ConsentSet", consent);
  consentPanel->setActive(false);
  startAdsIfPolicyAccepted();
}

void ConcentAndPolicy::Accept() { answer(1); }
void ConcentAndPolicy::Decline() { answer(0); }
void ConcentAndPolicy::ShowPrivacy() { privacyPanel->setActive(true); }
void ConcentAndPolicy::PrivacyOkay() { privacyPanel->setActive(false); }

}  // namespace playrooms
