// The ads service stand-in: events come in a later frame than the call, loads answer by the
// chosen simulation, requests must be child-directed, and an ad on screen takes every touch
// while game time runs on.
#include <gtest/gtest.h>

#include "platform/ads/ads_simulation.h"
#include "platform/ads/simulated_ads_service.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/service_calls.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace playrooms::test {
namespace {

// Device and AdsSimulation hold state for the whole process, while each test has its own world.
// The members are built before SetUp runs, so the reset in TearDown is what gives the next test's
// world a clean beginning.
class AdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::reset();
    AdsSimulation::reset();
  }
  void TearDown() override {
    Device::reset();
    AdsSimulation::reset();
  }
  World world;
  SimulatedAdsService& service = world.system<SimulatedAdsService>();

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60);
  }
  // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
  // does not lose one: 0.5 s is 30 frames.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  void start() {
    service.initialize({});
    seconds(1);
    ASSERT_TRUE(service.started());
  }
  // The child-directed fields keep their defaults, which the service accepts. The refusal test
  // spoils them one at a time.
  AdRequest request() {
    AdRequest r;
    r.keywords = {"game"};
    return r;
  }
};

TEST_F(AdsServiceTest, StartUpCompletesInALaterFrameOrNeverWhenStuck) {
  int ready = 0;
  service.initialize([&] { ++ready; });
  EXPECT_EQ(ready, 0) << "never inside the call";
  // Start-up takes longer than a single frame but less than the second that follows.
  frames(1);
  EXPECT_EQ(ready, 0);
  seconds(1);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(service.started());

  // The first service has already started, so the stuck start needs a world of its own. The mode
  // is shared by both worlds and is changed only after the first has finished.
  World other;
  AdsSimulation::current().mode = AdsSimulation::Mode::Stuck;
  auto& stuck = other.system<SimulatedAdsService>();
  int stuckReady = 0;
  stuck.initialize([&] { ++stuckReady; });
  // 600 frames are 10 s, far beyond the second that was enough above.
  for (int i = 0; i < 600; ++i) other.frame(1.0f / 60);
  EXPECT_EQ(stuckReady, 0);
  EXPECT_FALSE(stuck.started());
}

TEST_F(AdsServiceTest, LoadsAnswerAsTheSimulationSays) {
  struct Case {
    const char* name;
    AdsSimulation::Mode mode;
    bool online;
    bool started;
    double within;  // seconds after which the answer has come
    const char* failure;  // nullptr: loaded
  };
  const Case cases[] = {
      {"fills", AdsSimulation::Mode::Normal, true, true, 1, nullptr},
      {"no fill", AdsSimulation::Mode::NoFill, true, true, 1, "No fill"},
      {"offline", AdsSimulation::Mode::Normal, false, true, 1, "Network error"},
      {"slow", AdsSimulation::Mode::Slow, true, true, 9, nullptr},
      {"before start-up", AdsSimulation::Mode::Normal, true, false, 1, "the ads service has not started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case gives a service that has not started, which the last case relies
    // on.
    World w;
    auto& s = w.system<SimulatedAdsService>();
    auto run = [&](double secs) {
      for (int i = 0; i < static_cast<int>(secs * 60 + 0.5); ++i) w.frame(1.0f / 60);
    };
    if (c.started) {
      s.initialize({});
      run(1);
    }
    // Set after start-up, so the mode and the lost network act on the load alone.
    AdsSimulation::current().mode = c.mode;
    Device::setReachable(c.online);
    auto ad = s.createInterstitial("unit-1");
    int loaded = 0;
    std::string failed;
    ad->OnAdLoaded.add(this, [&] { ++loaded; });
    ad->OnAdFailedToLoad.add(this, [&](std::string m) { failed = m; });
    ad->loadAd(request());
    // The sum is 0 only if neither event was raised: a load would add 1 and a failure the length
    // of its message.
    EXPECT_EQ(loaded + static_cast<int>(failed.size()), 0) << "never inside the call";
    if (c.mode == AdsSimulation::Mode::Slow) {
      run(2);
      EXPECT_EQ(loaded, 0) << "a slow load is still out after a loading screen's 2 s";
    }
    // For the slow case this comes on top of the 2 s above, so its answer has 11 s in all.
    run(c.within);
    EXPECT_EQ(loaded, c.failure ? 0 : 1);
    EXPECT_EQ(failed, c.failure ? c.failure : "");
    EXPECT_EQ(ad->isLoaded(), c.failure == nullptr);
    // The mode and the network outlive this case's world. Without the reset, the case after the
    // offline one would start up without a network.
    AdsSimulation::reset();
    Device::reset();
  }
}

TEST_F(AdsServiceTest, RefusesRequestsThatAreNotChildDirected) {
  start();
  // Each case breaks one field of an otherwise accepted request, so a refusal can be put down to
  // that field.
  struct Case {
    const char* name;
    void (*spoil)(AdRequest&);
  };
  const Case cases[] = {
      {"not child-directed", [](AdRequest& r) { r.childDirected = false; }},
      {"not under age of consent", [](AdRequest& r) { r.underAgeOfConsent = false; }},
      {"a looser rating", [](AdRequest& r) { r.maxAdContentRating = "T"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdRequest r = request();
    c.spoil(r);
    auto ad = service.createBanner("banner", AdSize::SmartBanner, AdPosition::Top);
    std::string failed;
    ad->OnAdFailedToLoad.add(this, [&](std::string m) { failed = m; });
    ad->loadAd(r);
    frames(2);
    // Neither "No fill" nor "Network error" contains this word, but the refusal before start-up
    // does, which is why start() has to come first.
    EXPECT_NE(failed.find("not"), std::string::npos) << failed;
  }
}

TEST_F(AdsServiceTest, AFullScreenAdTakesEveryTouchAndClosesByItsButtonOrTheBackKey) {
  // A full-screen UI button stands for the scene: it must never hear a touch while the ad shows.
  auto& canvasObject = world.createObject("Canvas");
  canvasObject.addComponent<Canvas>();
  // The result is dropped: the call is there so that the world has a UI system to bring touches to
  // the button.
  world.system<UiSystem>();
  auto& buttonObject = world.createObject("Button", &canvasObject.node());
  // The button covers the points tapped below, both 300, 300 and the centre at 640, 360, so a
  // touch that got past the ad would be counted.
  buttonObject.addComponent<UiRect>().pin({0.5f, 0.5f}, {0, 0}, {1280, 720});
  buttonObject.addComponent<UiImage>();
  int clicks = 0;
  buttonObject.addComponent<UiButton>().onClick.add(this, [&] { ++clicks; });

  start();
  auto ad = service.createInterstitial("unit-1");
  int opened = 0, closed = 0;
  ad->OnAdOpening.add(this, [&] { ++opened; });
  ad->OnAdClosed.add(this, [&] { ++closed; });
  ad->loadAd(request());
  seconds(1);
  const double timeBefore = world.time().time;
  ad->show();
  EXPECT_EQ(opened, 0);
  frames(1);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(service.fullScreenAdShown());
  EXPECT_FALSE(ad->isLoaded()) << "an ad shows once";

  // Press and lift get a frame each, so whatever is read after a tap shows the state once the
  // finger is up.
  auto tap = [&](Vec2 p) {
    world.input().queueDown(0, p);
    frames(1);
    world.input().queueUp(0);
    frames(1);
  };
  tap({300, 300});  // the card itself: nothing happens, and the scene hears nothing
  EXPECT_TRUE(service.fullScreenAdShown());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world.input().touchCount(), 0);
  ScreenRect close = service.closeButtonRect();
  tap({close.x + close.width / 2, close.y + close.height / 2});
  EXPECT_FALSE(service.fullScreenAdShown());
  EXPECT_EQ(clicks, 0) << "the lifting finger on the close button is the ad's, not the scene's";
  // The ad has left the screen, but its closed event may come a frame after that, so one more is
  // run before counting.
  frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_GT(world.time().time, timeBefore) << "game time runs on behind the ad";

  // The same with the back key, which the scene never sees.
  ad->loadAd(request());
  seconds(1);
  ad->show();
  frames(1);
  world.input().queueEscape();
  frames(1);
  EXPECT_FALSE(world.input().escapePressed());
  EXPECT_FALSE(service.fullScreenAdShown());
  frames(1);
  EXPECT_EQ(closed, 2);

  tap({640, 360});  // no ad now: the scene has its touches back
  EXPECT_EQ(clicks, 1);
}

TEST_F(AdsServiceTest, AFingerHeldOnTheSceneLiftsWhenAnAdCoversIt) {
  start();
  auto ad = service.createInterstitial("unit-1");
  ad->loadAd(request());
  seconds(1);
  // The finger goes down before the ad is shown, so the scene already owns this touch when it is
  // covered.
  world.input().queueDown(0, {100, 100});
  frames(1);
  ASSERT_EQ(world.input().touchCount(), 1);
  ad->show();
  frames(1);
  // The touch stays listed for this one frame with the phase Ended, so code that is dragging
  // something sees an ordinary lift.
  ASSERT_EQ(world.input().touchCount(), 1);
  EXPECT_EQ(world.input().touch(0).phase, TouchPhase::Ended) << "what the finger carried is let go, not left held";
  EXPECT_TRUE(world.input().pointerWentUp());
  // The finger itself is still on the glass. Its later move and lift must not bring the ended
  // touch back or begin a new one.
  world.input().queueMove(0, {200, 200});
  world.input().queueUp(0);
  frames(2);
  EXPECT_EQ(world.input().touchCount(), 0) << "the rest of that touch reaches nobody";
}

TEST_F(AdsServiceTest, ARewardedAdEarnsItsRewardOnlyAfterPlayingLongEnough) {
  start();
  auto ad = service.createRewarded("rewarded");
  int rewards = 0, closed = 0;
  std::string failedToShow;
  ad->OnUserEarnedReward.add(this, [&](Reward) { ++rewards; });
  ad->OnAdClosed.add(this, [&] { ++closed; });
  ad->OnAdFailedToShow.add(this, [&](std::string m) { failedToShow = m; });
  // Showing too early is answered by an event in the next frame, like the other outcomes.
  ad->show();  // not loaded yet
  frames(1);
  EXPECT_EQ(failedToShow, "the ad is not loaded");

  ad->loadAd(request());
  seconds(1);
  ad->show();
  // Two seconds are less than rewardSeconds, so closing now must earn nothing.
  seconds(2);
  service.closeFullScreenAd();  // closed early: no reward
  frames(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closed, 1);

  // An ad shows once, so the same object is loaded again before its second showing.
  ad->loadAd(request());
  seconds(1);
  ad->show();
  // The half second beyond the limit leaves room for the event. The reward comes while the ad is
  // still up, so earning it and closing are separate steps.
  seconds(AdsSimulation::current().rewardSeconds + 0.5);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(service.fullScreenAdShown()) << "the child closes it";
  service.closeFullScreenAd();
  frames(2);
  EXPECT_EQ(closed, 2);
}

TEST_F(AdsServiceTest, ADestroyedAdRaisesNothingMore) {
  start();
  auto ad = service.createInterstitial("unit-1");
  int events = 0;
  // Both outcomes add to one counter, so either answer arriving after destroy() would show.
  ad->OnAdLoaded.add(this, [&] { ++events; });
  ad->OnAdFailedToLoad.add(this, [&](std::string) { ++events; });
  ad->loadAd(request());
  ad->destroy();
  seconds(1);
  EXPECT_EQ(events, 0);
}

TEST_F(AdsServiceTest, EveryCallIsRecordedWithItsTime) {
  // Waiting first makes the expected time differ from 0: 30 frames of 1/60 s give 0.5. The
  // tolerance of 0.02 is slightly more than one frame, about 0.0167.
  seconds(0.5);
  service.initialize({});
  seconds(1);
  auto calls = ServiceCalls::of("ads");
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].call, "initialize");
  EXPECT_NEAR(calls[0].realtime, 0.5, 0.02);
  EXPECT_EQ(calls[1].call, "ready");
  EXPECT_GT(calls[1].realtime, calls[0].realtime);
}

}  // namespace
}  // namespace playrooms::test
