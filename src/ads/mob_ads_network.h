// MobAdsNetwork: the one object that talks to the ads service. It lives for the whole run,
// starts the service once the privacy policy has been accepted, keeps one banner, one
// interstitial and one rewarded ad loaded, rotates the interstitial through InterstitialIds,
// retries the start every 5 s of real time while the device is offline, and passes the stored
// consent on to the service.
//
// Consent: nothing reaches the ads service until the preference "PolicyOff" reads 100. The
// partner consent flag is true and requests personalised only when "ConsentSet" reads 1; a
// missing key counts as no consent.
//
// The current ads (bannerView, interstitial, rewardedAd) and the surviving instance are the
// run's, in the world's game state. Handlers are attached to one ad and act only while that ad
// is the current one, so a late event of an ad that was replaced changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class World;

enum class BannerStatus { Show = 0, Hide = 1 };

template <>
struct EnumNames<BannerStatus> {
  static constexpr const char* typeName = "bannerStatus";
  static constexpr const char* names[] = {"Show", "Hide"};
};

// The stand-in service's test units, the defaults of the identifiers below.
inline constexpr const char* kTestBannerUnit = "test/banner";
inline constexpr const char* kTestInterstitialUnit = "test/interstitial";
inline constexpr const char* kTestRewardedUnit = "test/rewarded";

class MobAdsNetwork : public Behaviour {
 public:
  struct Shared {
    Ref<MobAdsNetwork> instance;  // the surviving manager
    std::shared_ptr<BannerAd> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;
  };
  static Shared& shared(World& world);
  // The surviving manager, or nullptr when the run has none.
  static MobAdsNetwork* Instance(World& world);
  // Whether an interstitial is loaded and can show now. False without a manager and before the
  // service has started, so a loading screen reached early simply shows no ad.
  static bool InterstitialLoaded(World& world);

  BannerStatus statusOfBanner = BannerStatus::Show;
  std::string BannerID = kTestBannerUnit;
  std::string RewardedVideoId = kTestRewardedUnit;
  std::string PackageName;
  std::vector<std::string> InterstitialIds;
  int interstitialCounter = -1;
  bool initialized = false;
  bool initializedCalled = false;
  bool starting = false;  // the service was asked to start and has not answered yet
  bool bannerUsed = true;
  bool intersitialUsed = true;
  bool rewardedAdUsed = true;
  std::function<void()> successAction;
  std::function<void()> failAction;

  void InitializeAds();
  void ShowInterstitial();
  void showBanner();
  void HideBanner();
  // Exactly one of the two follows in the normal course; either may be empty.
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void RateUs();

  void LoadInterstitial();
  void LoadInterstitial(int id);
  void loadBanner();
  void CreateAndLoadRewardedAd();
  AdRequest CreateAdRequest() const;

  // Service events.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(std::string message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(std::string message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(std::string message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(std::string message);
  void OnSuccess(Reward reward);
  void HandleRewardedAdClosed();

  void awake() override;
  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Sequence InitializeWithTimeDelay();
  void OnServiceReady();
  void detachInterstitial();
  void detachRewarded();
  template <class Ad, class... Args>
  void attach(Event<Args...>& event, const std::shared_ptr<Ad>& ad, std::shared_ptr<Ad> Shared::*current,
              void (MobAdsNetwork::*handler)(Args...));

  bool emptyListLogged_ = false;
  bool waitingForPolicyLogged_ = false;
};

}  // namespace playrooms
