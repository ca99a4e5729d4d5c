// AdsService: the mobile ads service as the game sees it. A phone build puts its ads SDK behind
// this interface (AdsService::of is the one place that chooses); the desktop and headless
// builds use SimulatedAdsService, which contacts nothing.
//
// Contract every implementation keeps:
// - Events run on the main thread in a later frame than the call that causes them, never
//   inside it (a load's loaded or failed event, a show's opening, a close).
// - Initialisation runs its completion action once the service is ready, at most once per
//   initialize call, in a later frame.
// - A destroyed ad raises nothing more.
// - Ad requests are AdRequest values: child-directed, most restrictive rating, no identifier.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_request.h"
#include "platform/core/event.h"

namespace playrooms {

class World;

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;  // with the service's message
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<std::string> OnAdFailedToShow;
  Event<Reward> OnUserEarnedReward;
  Event<> OnAdClosed;

  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class AdsService {
 public:
  virtual ~AdsService() = default;

  // The service of `world`.
  static AdsService& of(World& world);

  virtual void initialize(std::function<void()> onReady) = 0;
  // The consent flag of the mediated partner network.
  virtual void setPartnerConsent(bool consent) = 0;
  // Whether the app is paused in the background while an ad covers it.
  virtual void setAppPauseOnBackground(bool pause) = 0;

  virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
};

}  // namespace playrooms
