/*
 * Runs the game's ads: waits for the accepted policy and a connection, starts the service, then
 * creates, loads, shows and replaces the banner, interstitial and rewarded ad. InitializeAds() is
 * the way in from outside; its completion reaches OnServiceReady(), which makes the first loads,
 * and the load methods return early until then. Each load fills a slot in the world's Shared
 * state, attaches this manager's handlers to the new ad, then sends the request. Closing an
 * interstitial or rewarded ad leads its handler to load the next, while a failed load waits for
 * the next attempt to show one.
 */
#include "ads/mob_ads_network.h"

#include "platform/core/game_state.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"

namespace playrooms {

namespace {
// Real seconds between two attempts to start while the device is offline.
constexpr float kRetrySeconds = 5;
constexpr int kPolicyAccepted = 100;

bool online() {
  NetworkReachability r = Device::reachability();
  return r == NetworkReachability::ReachableViaCarrierDataNetwork || r == NetworkReachability::ReachableViaLocalAreaNetwork;
}
}  // namespace

// The state belongs to the world, not to a manager, so a second manager waking in the same world
// finds the first one's instance and ads here.
MobAdsNetwork::Shared& MobAdsNetwork::shared(World& world) { return GameState::of<Shared>(world); }

MobAdsNetwork* MobAdsNetwork::Instance(World& world) { return shared(world).instance.get(); }

bool MobAdsNetwork::InterstitialLoaded(World& world) {
  MobAdsNetwork* m = Instance(world);
  const auto& ad = shared(world).interstitial;
  return m && m->initialized && ad && ad->isLoaded();
}

// ---- life ------------------------------------------------------------------------------------

void MobAdsNetwork::awake() {
  Shared& s = shared(object().world());
  if (s.instance && s.instance.get() != this) {
    object().world().destroy(object());  // the first manager of the run stays
    return;
  }
  // Claimed in awake(), so a manager that wakes later finds the place taken and removes itself.
  s.instance = Ref<MobAdsNetwork>(this);
  // Only objects at the top of the scene survive a scene load.
  if (object().parentObject()) node().setParent(nullptr);
  object().surviveSceneLoad = true;
}

// Only checks the configuration. The service itself starts when InitializeAds() is called, which
// may be long after the scene has started.
void MobAdsNetwork::start() {
  if (initialized) return;
  World& w = object().world();
  if (PackageName.empty())
    Log::error((w.activeSceneFile.empty() ? std::string("(a scene made in code)") : w.activeSceneFile) + ": " + object().path() +
               ": MobAdsNetwork.PackageName is empty: give it the game's store package (such as \"com.playrooms.game\"), "
               "or the store link opens nothing");
  else Log::debug("Ads: the store package is " + PackageName);
}

// ---- start-up --------------------------------------------------------------------------------

void MobAdsNetwork::InitializeAds() {
  // Once started, or while the service is starting, there is nothing to do: a second call must
  // not run the completion twice.
  if (initialized || starting) return;
  Prefs& prefs = Prefs::global();
  if (prefs.getInt("PolicyOff") != kPolicyAccepted) {
    // InitializeAds() may be called many times before the policy is accepted; the flag keeps this
    // to one log line. Nothing is scheduled here, so a new call is needed once the preference has
    // changed.
    if (!waitingForPolicyLogged_) Log::debug("Ads: off until the privacy policy is accepted");
    waitingForPolicyLogged_ = true;
    return;
  }
  // Offline, the attempt is handed to the delayed sequence, which comes back through
  // InitializeAds() and so checks the policy and the connection again.
  if (!online()) {
    startSequence(*this, InitializeWithTimeDelay());
    return;
  }
  AdsService& ads = AdsService::of(object().world());
  // Consent is passed on before initialize(), so the service already has it when it starts.
  ads.setPartnerConsent(prefs.getInt("ConsentSet") == 1);
  // Set before initialize(), because OnServiceReady() clears it. If the completion ran inside the
  // call, setting it afterwards would leave it true for good.
  starting = true;
  // The completion holds a Ref and not a bare pointer, so an answer that arrives after the manager
  // has gone does nothing.
  ads.initialize([self = Ref<MobAdsNetwork>(this)] {
    if (MobAdsNetwork* m = self.get()) m->OnServiceReady();
  });
  ads.setAppPauseOnBackground(true);
}

void MobAdsNetwork::OnServiceReady() {
  if (initialized) return;
  // Must come before the loads below: each of them returns at once while this is false.
  initialized = true;
  starting = false;
  if (intersitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  // Id 0 has just been requested, so the rotation stands at 0 and the next LoadInterstitial()
  // moves on to id 1.
  interstitialCounter = 0;
}

Sequence MobAdsNetwork::InitializeWithTimeDelay() {
  // One pending retry is enough: further calls made while offline end here instead of each adding
  // a timer of its own.
  if (initializedCalled) {
    co_await waitRealtime(0);  // another retry is pending
    co_return;
  }
  initializedCalled = true;
  co_await waitRealtime(kRetrySeconds);
  // Cleared before the new attempt. If the device is still offline, InitializeAds() starts this
  // sequence again, and a flag left true would end the retries after the first. Offline from 0 s,
  // attempts follow at about 5 s, 10 s and so on.
  initializedCalled = false;
  InitializeAds();
}

AdRequest MobAdsNetwork::CreateAdRequest() const {
  AdRequest request;  // child-directed, most restrictive rating: the type's defaults
  request.keywords = {"game"};
  // Read for each request, so a changed choice counts from the next ad loaded.
  if (Prefs::global().getInt("ConsentSet") != 1) request.extras["npa"] = "1";
  return request;
}

// Subscribes one handler to one event of one ad. The closure holds the ad weakly, since a shared
// pointer kept inside the ad's own event would keep the ad alive for ever. When the event fires,
// the ad must still be the one in the slot that `current` points to; the locked pointer then keeps
// it alive while the handler runs, even if that handler replaces it.
template <class Ad, class... Args>
void MobAdsNetwork::attach(Event<Args...>& event, const std::shared_ptr<Ad>& ad, std::shared_ptr<Ad> Shared::*current,
                           void (MobAdsNetwork::*handler)(Args...)) {
  event.add(this, [self = Ref<MobAdsNetwork>(this), weak = std::weak_ptr<Ad>(ad), current, handler](Args... args) {
    MobAdsNetwork* m = self.get();
    if (!m) return;
    std::shared_ptr<Ad> a = weak.lock();
    if (!a || a != shared(m->object().world()).*current) return;  // a replaced ad's late event
    (m->*handler)(args...);
  });
}

// ---- banner ----------------------------------------------------------------------------------

void MobAdsNetwork::loadBanner() {
  if (!initialized) return;
  Shared& s = shared(object().world());
  if (s.bannerView) s.bannerView->destroy();
  // The slot is filled before the handlers are attached and the load begins, because attach()
  // drops events of an ad that is not in its slot.
  s.bannerView = AdsService::of(object().world()).createBanner(BannerID, AdSize::SmartBanner, AdPosition::Top);
  BannerAd& b = *s.bannerView;
  attach(b.OnAdLoaded, s.bannerView, &Shared::bannerView, &MobAdsNetwork::HandleAdLoaded);
  attach(b.OnAdFailedToLoad, s.bannerView, &Shared::bannerView, &MobAdsNetwork::HandleAdFailedToLoad);
  attach(b.OnAdOpening, s.bannerView, &Shared::bannerView, &MobAdsNetwork::HandleAdOpened);
  attach(b.OnAdClosed, s.bannerView, &Shared::bannerView, &MobAdsNetwork::HandleAdClosed);
  attach(b.OnAdLeavingApplication, s.bannerView, &Shared::bannerView, &MobAdsNetwork::HandleAdLeftApplication);
  b.loadAd(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
  // The wish is recorded even when nothing can be shown yet; HandleAdLoaded() applies it once the
  // banner arrives.
  statusOfBanner = BannerStatus::Show;
  if (!initialized) return;  // the banner is loaded once the service has started
  Shared& s = shared(object().world());
  if (!s.bannerView) loadBanner();
  else s.bannerView->show();
}

void MobAdsNetwork::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  Shared& s = shared(object().world());
  if (initialized && s.bannerView) s.bannerView->hide();
}

// Applies the latest wish, so a banner hidden while it was loading stays hidden. showBanner()
// cannot start another load from here, as the banner that raised the event is still in the slot.
void MobAdsNetwork::HandleAdLoaded() {
  Log::debug("Ads: the banner has loaded");
  if (statusOfBanner == BannerStatus::Hide) HideBanner();
  else showBanner();
}

void MobAdsNetwork::HandleAdFailedToLoad(std::string message) {
  Log::debug("Ads: no banner this time (" + message + ")");
}
void MobAdsNetwork::HandleAdOpened() { Log::debug("Ads: the banner was opened"); }
void MobAdsNetwork::HandleAdClosed() { Log::debug("Ads: the banner was closed"); }
void MobAdsNetwork::HandleAdLeftApplication() { Log::debug("Ads: the banner left the game"); }

// ---- interstitials ---------------------------------------------------------------------------

void MobAdsNetwork::LoadInterstitial(int id) {
  // An id outside the list falls through to the rotating overload. That one calls back only with
  // an id inside the list and stops on an empty list, so the two cannot call each other endlessly.
  if (id >= 0 && static_cast<size_t>(id) < InterstitialIds.size()) {
    if (!initialized) return;
    Shared& s = shared(object().world());
    if (s.interstitial) {
      // Detached before destroy(): the old ad is still the current one here, so attach() would let
      // through a close event raised by destroy(), and its handler would start another load.
      detachInterstitial();
      s.interstitial->destroy();
    }
    s.interstitial = AdsService::of(object().world()).createInterstitial(InterstitialIds[static_cast<size_t>(id)]);
    InterstitialAd& ad = *s.interstitial;
    attach(ad.OnAdLoaded, s.interstitial, &Shared::interstitial, &MobAdsNetwork::HandleInterstitialLoaded);
    attach(ad.OnAdFailedToLoad, s.interstitial, &Shared::interstitial, &MobAdsNetwork::HandleInterstitialFailedToLoad);
    attach(ad.OnAdOpening, s.interstitial, &Shared::interstitial, &MobAdsNetwork::HandleInterstitialOpened);
    attach(ad.OnAdClosed, s.interstitial, &Shared::interstitial, &MobAdsNetwork::HandleInterstitialClosed);
    attach(ad.OnAdLeavingApplication, s.interstitial, &Shared::interstitial,
           &MobAdsNetwork::HandleInterstitialLeftApplication);
    ad.loadAd(CreateAdRequest());
  } else {
    LoadInterstitial();
  }
}

void MobAdsNetwork::LoadInterstitial() {
  if (InterstitialIds.empty()) {
    // Nothing to rotate through: say so once and load nothing.
    if (!emptyListLogged_) Log::warning("InterstitialIds is empty: no interstitial is loaded");
    emptyListLogged_ = true;
    return;
  }
  if (!initialized) return;
  ++interstitialCounter;
  // With three ids the counter goes 0, 1, 2; the next step makes it 3, which is past the end, so
  // it returns to 0.
  if (interstitialCounter >= 0 && static_cast<size_t>(interstitialCounter) < InterstitialIds.size()) {
    LoadInterstitial(interstitialCounter);
  } else {
    interstitialCounter = 0;
    LoadInterstitial(0);
  }
}

// Shows an ad only if one is ready now. Otherwise the call just requests the next in the rotation,
// for a later call to show.
void MobAdsNetwork::ShowInterstitial() {
  Shared& s = shared(object().world());
  if (initialized && s.interstitial && s.interstitial->isLoaded()) {
    s.interstitial->show();
  } else if (initialized && online()) {
    LoadInterstitial();
  }
}

// Handlers are removed by owner, the same `this` that attach() registers. An event added in
// LoadInterstitial(int) needs its line here too.
void MobAdsNetwork::detachInterstitial() {
  InterstitialAd* ad = shared(object().world()).interstitial.get();
  if (!ad) return;
  ad->OnAdLoaded.remove(this);
  ad->OnAdFailedToLoad.remove(this);
  ad->OnAdOpening.remove(this);
  ad->OnAdClosed.remove(this);
  ad->OnAdLeavingApplication.remove(this);
}

void MobAdsNetwork::HandleInterstitialClosed() {
  Log::debug("Ads: the full-screen ad was closed; the next one loads");
  detachInterstitial();
  LoadInterstitial();
}

// Does not load again at once, so a service without ads is not asked in a loop. The next
// ShowInterstitial() finds no loaded ad and requests another.
void MobAdsNetwork::HandleInterstitialFailedToLoad(std::string message) {
  Log::debug("Ads: no full-screen ad this time (" + message + ")");
  detachInterstitial();
}

void MobAdsNetwork::HandleInterstitialLoaded() { Log::debug("Ads: a full-screen ad is ready"); }
void MobAdsNetwork::HandleInterstitialOpened() { Log::debug("Ads: a full-screen ad is on screen"); }
void MobAdsNetwork::HandleInterstitialLeftApplication() { Log::debug("Ads: the full-screen ad left the game"); }

// ---- rewarded ads ----------------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  if (!initialized) return;
  Shared& s = shared(object().world());
  // The old ad goes first, handlers and all, so nothing it raises late reaches the new one.
  if (s.rewardedAd) {
    detachRewarded();
    s.rewardedAd->destroy();
  }
  s.rewardedAd = AdsService::of(object().world()).createRewarded(RewardedVideoId);
  RewardedAd& ad = *s.rewardedAd;
  attach(ad.OnAdLoaded, s.rewardedAd, &Shared::rewardedAd, &MobAdsNetwork::HandleRewardedAdLoaded);
  attach(ad.OnAdFailedToLoad, s.rewardedAd, &Shared::rewardedAd, &MobAdsNetwork::HandleRewardedAdFailedToLoad);
  attach(ad.OnAdOpening, s.rewardedAd, &Shared::rewardedAd, &MobAdsNetwork::HandleRewardedAdOpening);
  attach(ad.OnAdFailedToShow, s.rewardedAd, &Shared::rewardedAd, &MobAdsNetwork::HandleRewardedAdFailedToShow);
  attach(ad.OnUserEarnedReward, s.rewardedAd, &Shared::rewardedAd, &MobAdsNetwork::OnSuccess);
  attach(ad.OnAdClosed, s.rewardedAd, &Shared::rewardedAd, &MobAdsNetwork::HandleRewardedAdClosed);
  ad.loadAd(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  // The callbacks are stored because the outcome arrives later: OnSuccess() runs the first,
  // HandleRewardedAdFailedToShow() the second. A new call replaces both.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  Shared& s = shared(object().world());
  if (s.rewardedAd && s.rewardedAd->isLoaded()) {
    s.rewardedAd->show();
    return;
  }
  // Noted before the reload below fills the slot; afterwards the test would be true even when
  // there had been no ad.
  const bool existed = s.rewardedAd != nullptr;
  if (initialized && rewardedAdUsed && online()) CreateAndLoadRewardedAd();
  // With no ad ready the caller hears of failure at once; the ad requested above serves a later
  // call.
  if (failAction) failAction();
  if (existed) Log::debug("Ads: the rewarded ad is not ready yet");
}

// The rewarded counterpart of detachInterstitial(); it has to match the events attached in
// CreateAndLoadRewardedAd().
void MobAdsNetwork::detachRewarded() {
  RewardedAd* ad = shared(object().world()).rewardedAd.get();
  if (!ad) return;
  ad->OnAdLoaded.remove(this);
  ad->OnAdFailedToLoad.remove(this);
  ad->OnAdOpening.remove(this);
  ad->OnAdFailedToShow.remove(this);
  ad->OnUserEarnedReward.remove(this);
  ad->OnAdClosed.remove(this);
}

// Runs on the reward event, not on closing, so closing the ad does not by itself grant anything.
void MobAdsNetwork::OnSuccess(Reward) {
  if (successAction) successAction();
}

void MobAdsNetwork::HandleRewardedAdClosed() {
  detachRewarded();
  CreateAndLoadRewardedAd();
  Log::debug("Ads: the rewarded ad was closed; the next one loads");
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(std::string message) {
  detachRewarded();
  if (failAction) failAction();
  CreateAndLoadRewardedAd();
  Log::debug("Ads: the rewarded ad could not show (" + message + ")");
}

// Leaves the failed ad in its slot without handlers; the next ShowRewardedAd() that finds it not
// loaded replaces it when online.
void MobAdsNetwork::HandleRewardedAdFailedToLoad(std::string message) {
  detachRewarded();
  Log::debug("Ads: no rewarded ad this time (" + message + ")");
}

void MobAdsNetwork::HandleRewardedAdLoaded() { Log::debug("Ads: a rewarded ad is ready"); }
void MobAdsNetwork::HandleRewardedAdOpening() { Log::debug("Ads: the rewarded ad is on screen"); }

// ---- the store -------------------------------------------------------------------------------

void MobAdsNetwork::RateUs() {
  if (PackageName.empty()) {
    Log::warning(object().path() + ": MobAdsNetwork.PackageName is empty, so RateUs has no store page to open");
    return;
  }
  // The market scheme is handled by the store app on Android, which finds the page by the package
  // name.
  Device::openURL("market://details?id=" + PackageName);
}

}  // namespace playrooms
