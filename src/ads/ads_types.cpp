/*
 * Describes the ad manager and its test panel to the type registry, then publishes the manager's
 * state as named values. Each registration ties a text name to a member pointer, so fields and
 * operations can be reached by name. The values registered at the end are small functions that
 * take a World and look the state up when called, so nothing is cached here. Absent objects are
 * reported as null.
 */
#include "ads/ads_types.h"

#include "ads/ads_calling_script.h"
#include "ads/mob_ads_network.h"
#include "platform/ads/simulated_ads_service.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "platform/core/type_registry.h"

namespace playrooms {

namespace {

// Appends its findings to `out` and changes nothing else. An empty list gives one problem and the
// loop then adds none; otherwise each blank entry gives its own.
void requireInterstitialIds(const MobAdsNetwork& m, std::vector<CheckProblem>& out) {
  if (m.InterstitialIds.empty())
    out.push_back({"InterstitialIds", "is empty: no interstitial can be loaded (give at least one unit identifier)"});
  // Positions count from 0, as interstitialCounter does: for the list "a", "", "b" the report says
  // "entry 1 is empty".
  for (size_t i = 0; i < m.InterstitialIds.size(); ++i)
    if (m.InterstitialIds[i].empty()) out.push_back({"InterstitialIds", "entry " + std::to_string(i) + " is empty"});
}

// Keeps three cases apart: no ad object gives null, an ad still without content gives {"loaded":
// false}, and a loaded one gives {"loaded": true}.
json adState(bool exists, bool loaded) {
  if (!exists) return nullptr;
  // The double braces make a JSON object with one key, not an array of two values.
  return {{"loaded", loaded}};
}

}  // namespace

// The quoted names are independent of the C++ identifiers: renaming a member leaves its registered
// name as it was, while editing the string changes the name that callers must use.
void registerAdsTypes(TypeRegistry& r) {
  // The cast on LoadInterstitial picks the overload without arguments, the form an operation
  // called by name can use. The check attached last covers the identifier list only; the banner
  // and rewarded identifiers are not examined by it.
  r.add<MobAdsNetwork>("MobAdsNetwork")
      .describe("The one object that talks to the ads service: starts it once the privacy policy is accepted, keeps a "
                "banner, an interstitial and a rewarded ad loaded, and survives every scene load (a second copy "
                "removes itself).")
      .field("statusOfBanner", &MobAdsNetwork::statusOfBanner, "Whether a loaded banner is shown (Show) or kept hidden (Hide).")
      .field("BannerID", &MobAdsNetwork::BannerID, "The banner's ad unit identifier; the service's test unit by default.")
      .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId,
             "The rewarded ad's unit identifier; the service's test unit by default.")
      .field("PackageName", &MobAdsNetwork::PackageName, "The app's store package identifier, for the rating link.")
      .field("InterstitialIds", &MobAdsNetwork::InterstitialIds,
             "Interstitial unit identifiers, used in turn: each closed interstitial is followed by a load of the next.")
      .field("interstitialCounter", &MobAdsNetwork::interstitialCounter,
             "Index in InterstitialIds of the interstitial last requested; -1 before the first.")
      .field("initialized", &MobAdsNetwork::initialized, "The ads service has finished starting.")
      .field("initializedCalled", &MobAdsNetwork::initializedCalled,
             "A retry of the start is pending (every 5 s of real time while offline).")
      .field("starting", &MobAdsNetwork::starting, "The service has been asked to start and has not answered yet.")
      .field("bannerUsed", &MobAdsNetwork::bannerUsed, "Load a banner once the service has started.")
      .field("intersitialUsed", &MobAdsNetwork::intersitialUsed, "Load an interstitial once the service has started.")
      .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed,
             "Load a rewarded ad once the service has started, and reload it after each one.")
      .operation("InitializeAds", &MobAdsNetwork::InitializeAds,
                 "Starts the ads service if the privacy policy is accepted; retries every 5 s while offline.")
      .operation("ShowInterstitial", &MobAdsNetwork::ShowInterstitial,
                 "Shows the interstitial if one is loaded, else loads the next one in turn (when online and started).")
      .operation("showBanner", &MobAdsNetwork::showBanner, "Shows the banner, loading it first if there is none.")
      .operation("HideBanner", &MobAdsNetwork::HideBanner, "Hides the banner; one loaded later stays hidden.")
      .operation("RateUs", &MobAdsNetwork::RateUs, "Opens the app's store page.")
      .operation("LoadInterstitial", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::LoadInterstitial),
                 "Loads the next interstitial in turn.")
      .operation("loadBanner", &MobAdsNetwork::loadBanner, "Replaces the banner with a newly loaded one.")
      .operation("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd,
                 "Replaces the rewarded ad with a newly loaded one.")
      .check(requireInterstitialIds);
  // The two labels are marked as required under the same text names that their field entries use,
  // odd capitals included, so a change to one spelling has to be made in both places.
  r.add<AdsCallingScript>("AdsCallingScript")
      .describe("A test panel: buttons that call every operation of the ad manager, and two labels counting rewards.")
      .field("success", &AdsCallingScript::success, "Rewarded ads that delivered their reward.")
      .field("fails", &AdsCallingScript::fails, "Rewarded ads that could not be shown.")
      .field("successCount", &AdsCallingScript::successCount, "The label showing success.")
      .field("failCOunt", &AdsCallingScript::failCOunt, "The label showing fails.")
      .operation("InitializeAds", &AdsCallingScript::InitializeAds, "Starts the ads service and sets both labels to 0.")
      .operation("ShowIntersitial", &AdsCallingScript::ShowIntersitial, "Shows (or loads) the interstitial.")
      .operation("ShowBanner", &AdsCallingScript::ShowBanner, "Shows (or first loads) the banner.")
      .operation("HideBanner", &AdsCallingScript::HideBanner, "Hides the banner.")
      .operation("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd, "Shows a rewarded ad and counts its outcome.")
      .operation("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull, "Counts one reward.")
      .operation("RewardFailed", &AdsCallingScript::RewardFailed, "Counts one failed rewarded ad.")
      .required("successCount", "the label that counts rewards")
      .required("failCOunt", "the label that counts failed rewarded ads");

  SimulatedAdsService::addDumpState();
  // Gives the path of the object holding the manager, or null while the world has no instance.
  Statics::add("MobAdsNetwork", "instance", [](World& w) {
    MobAdsNetwork* m = MobAdsNetwork::Instance(w);
    return m ? json(m->object().path()) : json(nullptr);
  });
  // Reads the state shared per world rather than a component, so no instance has to be looked up
  // first. Only presence is told here, with no loaded flag as for the other two ads.
  Statics::add("MobAdsNetwork", "bannerView", [](World& w) {
    const auto& s = MobAdsNetwork::shared(w);
    return s.bannerView ? json("present") : json(nullptr);
  });
  Statics::add("MobAdsNetwork", "interstitial", [](World& w) {
    const auto& s = MobAdsNetwork::shared(w);
    // Both arguments are evaluated before adState runs, so its own test of `exists` comes too late
    // to protect the isLoaded call; the `&&` is what keeps a null interstitial from being
    // dereferenced.
    return adState(s.interstitial != nullptr, s.interstitial && s.interstitial->isLoaded());
  });
  Statics::add("MobAdsNetwork", "rewardedAd", [](World& w) {
    const auto& s = MobAdsNetwork::shared(w);
    // The same guard is needed here, as rewardedAd can be null too.
    return adState(s.rewardedAd != nullptr, s.rewardedAd && s.rewardedAd->isLoaded());
  });
}

}  // namespace playrooms
