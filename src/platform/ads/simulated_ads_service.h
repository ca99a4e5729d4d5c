// SimulatedAdsService: the ads service stand-in of the desktop and headless builds. It contacts
// nothing: start-up and loads complete after a few tenths of a second of real time (or fail, or
// never complete, as AdsSimulation says), every request is checked to be child-directed, and
// every call and event is recorded in ServiceCalls with its time.
//
// An interstitial or rewarded ad on screen is a plain full-screen card with a close button in
// the top right corner; it covers the whole game and takes every touch and the back key, while
// game time runs on behind it. Closing it (the close button or the back key) raises its closed
// event in the next frame. A rewarded ad earns its reward after rewardSeconds on screen. A shown
// banner is a strip at the top of the screen that swallows the touches on it; a tap on it opens
// nothing (nothing leaves the game from an ad). The game is laid out below the strip while it is
// on screen. It steps aside (drawn nowhere, the strip given back) while a modal panel of the game
// is open or a full-screen ad shows, and comes back by itself after: the ad manager's calls do
// not change.
//
// Events are queued with the real time they are due and raised in the Pointer phase of a later
// frame than the call, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/core/screen_rect.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"

namespace playrooms {

class SimulatedAdsService : public AdsService, public WorldSystem, public DrawSource {
 public:
  explicit SimulatedAdsService(World& world);
  ~SimulatedAdsService() override;

  // ---- AdsService ----
  void initialize(std::function<void()> onReady) override;
  void setPartnerConsent(bool consent) override;
  void setAppPauseOnBackground(bool pause) override;
  std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

  // ---- what is on screen, for tests, the dump and drawing ----
  bool started() const { return started_; }
  bool fullScreenAdShown() const { return static_cast<bool>(onScreen_); }
  bool rewardedAdShown() const;
  // Loaded and asked to show.
  bool bannerShown() const;
  // Shown and not stepping aside for a modal panel or a full-screen ad: drawn, laid out around.
  bool bannerOnScreen() const;
  // Where the close button of the full-screen ad is; empty when none is shown.
  ScreenRect closeButtonRect() const;
  ScreenRect bannerRect() const;
  // The height of the banner's strip on a screen this many pixels tall.
  static float bannerHeight(int screenHeight);
  // Closes the full-screen ad as its close button does.
  void closeFullScreenAd();
  nlohmann::json stateJson() const;
  // Adds the service's state to the dump's `services` section (once, at registration).
  static void addDumpState();

  void phase(World& world, FramePhase phase) override;
  void collectDraws(World& world, DrawList& out) override;

  struct Ad;  // the state every simulated ad keeps; public for the ad classes in the .cpp

  // Queues `raise` for the first frame after this one whose real time is at least `delay` on.
  void later(double delay, std::function<void()> raise);
  void load(const std::shared_ptr<Ad>& ad, const AdRequest& request);
  void showFullScreen(const std::shared_ptr<Ad>& ad);
  World& world() { return world_; }

 private:
  struct Pending {
    double due = 0;
    int64_t afterFrame = 0;
    std::function<void()> raise;
  };
  void deliverDue();
  void keep(const std::shared_ptr<Ad>& ad);
  void handleTouches();

  World& world_;
  std::vector<Pending> pending_;
  std::vector<std::weak_ptr<Ad>> ads_;  // every ad created, for the dump
  std::shared_ptr<Ad> onScreen_;        // the full-screen ad shown now
  double shownAt_ = 0;
  bool rewardGiven_ = false;
  int closeFinger_ = -1;                // the finger that pressed the close button
  std::weak_ptr<Ad> banner_;            // the banner last shown
  bool started_ = false;
  bool starting_ = false;
};

}  // namespace playrooms
