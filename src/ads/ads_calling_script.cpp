/*
 * Forwards the panel's calls to the run's MobAdsNetwork and writes the outcomes of rewarded ads to
 * two labels. The manager is looked up anew for each forwarded call, and a missing one raises
 * SetupError before any label changes.
 */
#include "ads/ads_calling_script.h"

#include "ads/mob_ads_network.h"
#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"

namespace playrooms {

namespace {
// The run's manager; a panel in a run without one is a set-up fault, logged by the caller's moment.
MobAdsNetwork& manager(const Component& c) {
  MobAdsNetwork* m = MobAdsNetwork::Instance(c.object().world());
  if (!m) throw SetupError("no MobAdsNetwork in this run");
  return *m;
}
}  // namespace

void AdsCallingScript::InitializeAds() {
  manager(*this).InitializeAds();
  successCount->setText("0");
  failCOunt->setText("0");
}

void AdsCallingScript::ShowIntersitial() { manager(*this).ShowInterstitial(); }
void AdsCallingScript::ShowBanner() { manager(*this).showBanner(); }
void AdsCallingScript::HideBanner() { manager(*this).HideBanner(); }

void AdsCallingScript::ShowRewardedAd() {
  // The outcome may arrive after this panel is gone, so the callbacks hold a Ref and test it
  // instead of capturing this.
  Ref<AdsCallingScript> self(this);
  manager(*this).ShowRewardedAd(
      [self] {
        if (AdsCallingScript* s = self.get()) s->RewardSuccessfull();
      },
      [self] {
        if (AdsCallingScript* s = self.get()) s->RewardFailed();
      });
}

void AdsCallingScript::RewardSuccessfull() {
  ++success;
  successCount->setText(std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
  ++fails;
  failCOunt->setText(std::to_string(fails));
}

}  // namespace playrooms
