// The ad manager: consent before any call, the offline retry, interstitial rotation, rewarded
// outcomes, the request extras, and the faults it must not repeat.
#include "ads/ads_fixture.h"
#include "platform/core/screen_rect.h"
#include "platform/ui/ui_system.h"

namespace playrooms::test {
namespace {

using MobAdsNetworkTest = AdsFixture;

// Makes every kind of request three times over without the accepted policy, with the network
// coming and going, and expects the service's call list to stay empty.
TEST_F(MobAdsNetworkTest, NothingReachesTheServiceBeforeThePolicyIsAccepted) {
  MobAdsNetwork& m = makeManager();
  frames(2);
  int fails = 0;
  for (int round = 0; round < 3; ++round) {
    m.InitializeAds();
    m.ShowInterstitial();
    m.showBanner();
    m.HideBanner();
    m.ShowRewardedAd([] {}, [&] { ++fails; });
    m.LoadInterstitial();
    m.LoadInterstitial(1);
    m.loadBanner();
    m.CreateAndLoadRewardedAd();
    // Set after the calls, so it governs the wait and the next round: the network goes in round 1,
    // the calls of round 2 are made offline, and it then returns.
    Device::setReachable(round != 1);
    seconds(6);  // past any retry
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(adsCalls().empty()) << adsCalls().front().call;
  EXPECT_FALSE(m.initialized);
  EXPECT_EQ(fails, 3) << "a rewarded ad asked for is refused at once";
  EXPECT_FALSE(MobAdsNetwork::InterstitialLoaded(world));

  // "ConsentSet" alone is not acceptance of the policy.
  Prefs::global().setInt("ConsentSet", 1);
  m.InitializeAds();
  seconds(1);
  EXPECT_TRUE(adsCalls().empty());

  // Called without a consent value, so "ConsentSet" keeps the 1 written above and the policy is
  // the one thing that changes.
  acceptPolicy();
  m.InitializeAds();
  seconds(1);
  EXPECT_TRUE(m.initialized);
  EXPECT_EQ(adsCalls("initialize").size(), 1u);
}

TEST_F(MobAdsNetworkTest, OfflineTheStartIsRetriedEveryFiveRealSecondsWithOneRetryPending) {
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  Device::setReachable(false);
  world.time().timeScale = 0;  // the settings popup is open: the retry runs on real time
  // Each of the five calls asks for the network once, which is the 5 in the sum further down.
  for (int i = 0; i < 5; ++i) m.InitializeAds();  // again and again while offline: still one retry
  frames(1);
  EXPECT_TRUE(m.initializedCalled);
  EXPECT_EQ(world.system<SequenceRunner>().runningCount(), 1u);
  // Taken after the first calls, so the check that follows sees only questions asked during the
  // wait.
  int reachabilityAsked = static_cast<int>(ServiceCalls::of("network").size());
  seconds(4.9);
  EXPECT_EQ(static_cast<int>(ServiceCalls::of("network").size()), reachabilityAsked) << "no retry before 5 s";
  seconds(0.2);
  // One frame, 4.9 s, 0.2 s and 5 s come to a little over 10 s: past the second retry and well
  // short of a third.
  seconds(5);
  // One question at the start of each retry: at 5 s and at 10 s.
  int asked = 0;
  for (const ServiceCall& c : ServiceCalls::of("network")) asked += c.call == "reachability" ? 1 : 0;
  EXPECT_EQ(asked, 5 + 2) << "the first calls, then one per retry";
  EXPECT_EQ(world.system<SequenceRunner>().runningCount(), 1u);
  EXPECT_TRUE(adsCalls().empty());

  Device::setReachable(true);
  const double onlineAt = world.time().realtime;
  // The network may return just after a retry, so the wait has to be longer than one full interval
  // of 5 s.
  seconds(5.2);
  ASSERT_EQ(adsCalls("initialize").size(), 1u);
  EXPECT_LE(adsCalls("initialize")[0].realtime - onlineAt, 5.0 + 1e-6) << "started at the next retry";
  seconds(1);
  EXPECT_TRUE(m.initialized);
  EXPECT_FALSE(m.initializedCalled);
}

TEST_F(MobAdsNetworkTest, InterstitialsRotateThroughTheListAndBackToTheFirst) {
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  // With the banner and the rewarded ad switched off, interstitials are the only ads loaded.
  m.bannerUsed = false;
  m.rewardedAdUsed = false;
  m.InitializeAds();
  seconds(1);
  // Start-up loads the first ad and each of the four closes loads another, five in all: a, b, c
  // and then a, b again.
  for (int shown = 0; shown < 4; ++shown) {
    ASSERT_TRUE(MobAdsNetwork::InterstitialLoaded(world)) << shown;
    m.ShowInterstitial();
    frames(2);
    ASSERT_TRUE(service.fullScreenAdShown());
    service.closeFullScreenAd();
    seconds(1);
  }
  EXPECT_EQ(loadedUnits("interstitial"),
            (std::vector<std::string>{"inter-a", "inter-b", "inter-c", "inter-a", "inter-b"}));
  // The index of the id loaded last: after 0, 1, 2 and 0 the fifth load uses 1, "inter-b".
  EXPECT_EQ(m.interstitialCounter, 1);
}

TEST_F(MobAdsNetworkTest, AnInterstitialThatFailsIsDroppedAndTheNextShowLoadsTheNextId) {
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  // The service starts as usual but answers the ad requests with a failure.
  AdsSimulation::current().mode = AdsSimulation::Mode::NoFill;
  m.InitializeAds();
  seconds(1);
  ASSERT_EQ(adsCalls("failedToLoad").size(), 3u) << "banner, interstitial and rewarded all unfilled";
  EXPECT_FALSE(MobAdsNetwork::InterstitialLoaded(world));
  // The failed ad object is still held, so an empty handler list is the sign that it was dropped.
  EXPECT_EQ(MobAdsNetwork::shared(world).interstitial->OnAdClosed.size(), 0u) << "dropped: nobody listens to it";
  seconds(5);
  EXPECT_EQ(loadedUnits("interstitial").size(), 1u) << "no retry by itself";

  AdsSimulation::current().mode = AdsSimulation::Mode::Normal;
  Device::setReachable(false);
  m.ShowInterstitial();  // nothing loaded and no network: nothing at all
  seconds(1);
  EXPECT_EQ(loadedUnits("interstitial").size(), 1u);
  Device::setReachable(true);
  m.ShowInterstitial();
  seconds(1);
  // The failed "inter-a" has used up its turn, so the next load moves on and does not ask for it
  // again.
  EXPECT_EQ(loadedUnits("interstitial"), (std::vector<std::string>{"inter-a", "inter-b"}));
  EXPECT_TRUE(MobAdsNetwork::InterstitialLoaded(world));
}

TEST_F(MobAdsNetworkTest, AnEmptyInterstitialListLogsOnceAndLoadsNothing) {
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager({});
  m.InitializeAds();
  seconds(1);
  EXPECT_TRUE(m.initialized);
  // Together with the load at start-up this gives the empty list four occasions to be reported,
  // and one warning is expected.
  for (int i = 0; i < 3; ++i) m.ShowInterstitial();
  frames(2);
  EXPECT_TRUE(loadedUnits("interstitial").empty());
  EXPECT_EQ(warningLines(), 1) << "the empty list is a set-up fault, told once";
  EXPECT_FALSE(MobAdsNetwork::InterstitialLoaded(world));
  EXPECT_FALSE(loadedUnits("banner").empty()) << "the rest of the ads still work";
}

TEST_F(MobAdsNetworkTest, NoInterstitialCountsAsLoadedBeforeStartUp) {
  EXPECT_FALSE(MobAdsNetwork::InterstitialLoaded(world)) << "no manager at all";
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  // The service takes the start call and does not report back, which holds the manager between
  // starting and initialized.
  AdsSimulation::current().mode = AdsSimulation::Mode::Stuck;
  m.InitializeAds();
  seconds(3);
  EXPECT_TRUE(m.starting);
  EXPECT_FALSE(m.initialized);
  EXPECT_FALSE(MobAdsNetwork::InterstitialLoaded(world));
  // While starting, both calls must do nothing: a second start would show as another "initialize",
  // and an interstitial as a "load".
  m.ShowInterstitial();
  m.InitializeAds();
  seconds(1);
  EXPECT_EQ(adsCalls("initialize").size(), 1u) << "a second start while starting asks nothing";
  EXPECT_TRUE(adsCalls("load").empty());
}

TEST_F(MobAdsNetworkTest, InitializingTwiceWhileStartingRunsTheCompletionOnce) {
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  m.InitializeAds();
  // Comes before the first start has completed. If each call ran its own completion, every ad
  // would be requested twice.
  m.InitializeAds();
  seconds(1);
  EXPECT_EQ(adsCalls("initialize").size(), 1u);
  EXPECT_EQ(loadedUnits("interstitial").size(), 1u);
  EXPECT_EQ(loadedUnits("banner").size(), 1u);
  EXPECT_EQ(loadedUnits("rewarded").size(), 1u);
  m.InitializeAds();  // started: nothing more
  seconds(1);
  EXPECT_EQ(adsCalls("initialize").size(), 1u);
}

TEST_F(MobAdsNetworkTest, EveryRequestCarriesTheConsentAndIsChildDirected) {
  struct Case {
    const char* name;
    int consent;  // -1: never written
    bool partner;
    bool npa;
  };
  const Case cases[] = {{"consent given", 1, true, false}, {"declined", 0, false, true}, {"never asked", -1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shared state is put back and a new world made for each case, so the counts below belong to
    // that case alone. The fixture's own world is not stepped here.
    Device::reset();
    Prefs::global().close();
    World w;
    auto& s = w.system<SimulatedAdsService>();
    acceptPolicy(c.consent);
    auto& m = w.createObject("Ads").addComponent<MobAdsNetwork>();
    m.InterstitialIds = {"inter-a"};
    m.InitializeAds();
    for (int i = 0; i < 120; ++i) w.frame(1.0f / 60);
    // Start-up requests three ads and the close of this one requests the fourth, so the check also
    // covers requests made later on.
    m.ShowInterstitial();  // shows: its close reloads, one more request
    for (int i = 0; i < 2; ++i) w.frame(1.0f / 60);
    s.closeFullScreenAd();
    for (int i = 0; i < 60; ++i) w.frame(1.0f / 60);

    auto consent = adsCalls("setPartnerConsent");
    ASSERT_EQ(consent.size(), 1u);
    EXPECT_EQ(consent[0].detail["consent"], c.partner);
    auto loads = adsCalls("load");
    EXPECT_EQ(loads.size(), 4u) << "interstitial, banner, rewarded, the next interstitial";
    for (const ServiceCall& load : loads) {
      const auto& r = load.detail["request"];
      EXPECT_EQ(r["keywords"], nlohmann::json::array({"game"}));
      // The "npa" extra must be there unless consent was given: never having been asked counts the
      // same as declining.
      EXPECT_EQ(r["extras"].contains("npa"), c.npa);
      // Looked up only when it should exist, because reading a missing key through a const json is
      // not allowed.
      if (c.npa) {
        EXPECT_EQ(r["extras"]["npa"], "1");
      }
      EXPECT_EQ(r["childDirected"], true);
      EXPECT_EQ(r["underAgeOfConsent"], true);
      EXPECT_EQ(r["maxAdContentRating"], "G");
    }
    EXPECT_TRUE(adsCalls("failedToLoad").empty()) << "the service took every request";
  }
}

TEST_F(MobAdsNetworkTest, RewardedOutcomes) {
  struct Case {
    const char* name;
    bool started;
    // When false in a started case, the ad is asked for before it has loaded; in the case without
    // start-up nothing was requested at all.
    bool watchToTheEnd;  // else the ad is not ready when asked
    int success, fails;
  };
  const Case cases[] = {
      {"watched to the end", true, true, 1, 0},
      {"not loaded yet", true, false, 0, 1},
      {"before start-up", false, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device::reset();
    Prefs::global().close();
    World w;
    auto& s = w.system<SimulatedAdsService>();
    auto run = [&](double secs) {
      for (int i = 0; i < static_cast<int>(secs * 60 + 0.5); ++i) w.frame(1.0f / 60);
    };
    acceptPolicy(1);
    auto& m = w.createObject("Ads").addComponent<MobAdsNetwork>();
    m.InterstitialIds = {"inter-a"};
    if (c.started) m.InitializeAds();
    // Set after the start call but before a frame has run, so the loads that follow start-up are
    // the slow ones.
    if (c.started && !c.watchToTheEnd) AdsSimulation::current().mode = AdsSimulation::Mode::Slow;
    // One second is enough for a normal load, while 0.3 s is too short for a slow one.
    run(c.watchToTheEnd ? 1 : 0.3);
    int success = 0, fails = 0;
    m.ShowRewardedAd([&] { ++success; }, [&] { ++fails; });
    if (c.watchToTheEnd) {
      // Half a second beyond the reward time, so the reward is earned before the ad is closed.
      run(AdsSimulation::current().rewardSeconds + 0.5);
      s.closeFullScreenAd();
    }
    // Leaves time for a second callback, so a success or a failure reported twice would break the
    // exact counts.
    run(1);
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(fails, c.fails);
    if (!c.started) {
      EXPECT_TRUE(adsCalls().empty());
    }
    // Back to normal at the end of the case, so the slow mode does not reach the next one.
    AdsSimulation::reset();
  }
}

TEST_F(MobAdsNetworkTest, MissingRewardActionsAreSkipped) {
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  // An empty std::function throws when it is called, so the manager has to test both actions
  // before using them.
  m.ShowRewardedAd(nullptr, nullptr);  // not started: the fail action would run, and there is none
  m.InitializeAds();
  seconds(1);
  m.ShowRewardedAd(nullptr, nullptr);
  seconds(AdsSimulation::current().rewardSeconds + 0.5);
  service.closeFullScreenAd();
  seconds(1);
  // One load at start-up and one after the close.
  EXPECT_EQ(loadedUnits("rewarded").size(), 2u) << "reloaded after closing";
  EXPECT_EQ(errorLines(), 0) << "nothing failed";
}

TEST_F(MobAdsNetworkTest, AReplacedRewardedAdsLateEventsChangeNothing) {
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  AdsSimulation::current().mode = AdsSimulation::Mode::Slow;
  m.InitializeAds();
  // Long enough for start-up to create the rewarded ad, too short for the slow load to finish.
  seconds(0.5);
  // The shared pointer keeps the first ad alive after the manager has let go of it, so its late
  // events can still be raised.
  auto first = MobAdsNetwork::shared(world).rewardedAd;
  ASSERT_TRUE(first);
  int fails = 0;
  m.ShowRewardedAd([] {}, [&] { ++fails; });  // not ready: a new ad replaces the first
  auto second = MobAdsNetwork::shared(world).rewardedAd;
  ASSERT_NE(first, second);
  EXPECT_EQ(fails, 1);
  // A late event of the first ad reaches nobody; the second keeps its handlers.
  first->OnAdFailedToLoad.raise("late");
  first->OnAdClosed.raise();
  // One handler each: the new ad was wired once, and the late events neither added a second
  // handler nor removed the first.
  EXPECT_EQ(second->OnAdLoaded.size(), 1u);
  EXPECT_EQ(second->OnAdClosed.size(), 1u);
  EXPECT_EQ(first->OnAdClosed.size(), 0u) << "detached before it was replaced";
  AdsSimulation::current().mode = AdsSimulation::Mode::Normal;
  // Time for the second ad to finish its slow load, and for a further load to show up if a late
  // event had started one.
  seconds(9);
  EXPECT_TRUE(second->isLoaded());
  EXPECT_EQ(loadedUnits("rewarded").size(), 2u) << "the first late event started no further load";
}

TEST_F(MobAdsNetworkTest, ABannerHiddenBeforeItLoadsStaysHidden) {
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  m.showBanner();  // before start-up: remembered, nothing requested
  EXPECT_TRUE(adsCalls().empty());
  m.InitializeAds();
  seconds(1);
  EXPECT_TRUE(service.bannerShown()) << "a loaded banner shows by itself";
  // A second banner is requested and hidden before its load has finished, so the hide has to
  // outlast the load.
  m.loadBanner();
  m.HideBanner();
  seconds(1);
  // Proves that the second banner did arrive: one that had failed to load would also not be shown,
  // and the next check would pass for the wrong reason.
  EXPECT_EQ(loadedAds("banner"), 2) << "the second banner loaded";
  EXPECT_FALSE(service.bannerShown());
  m.showBanner();
  EXPECT_TRUE(service.bannerShown());
}

TEST_F(MobAdsNetworkTest, AShownBannerTakesItsStripOffTheTopOfTheSafeArea) {
  // The game's UI is laid out in the safe area: a banner over its top buttons would hide them.
  acceptPolicy(1);
  MobAdsNetwork& m = makeManager();
  m.InitializeAds();
  seconds(1);
  ASSERT_TRUE(service.bannerShown());
  const Screen& s = world.screen();
  const ScreenRect strip = service.bannerRect();
  // The strip is taken off the height and the bottom edge stays at 0, since screen y starts at the
  // bottom.
  EXPECT_EQ(safeAreaRect(s).y, 0);
  EXPECT_FLOAT_EQ(safeAreaRect(s).height, s.height - strip.height);
  EXPECT_FLOAT_EQ(safeAreaRect(s).y + safeAreaRect(s).height, strip.y) << "the safe area ends where the banner begins";
  m.HideBanner();
  seconds(0.1);
  EXPECT_FLOAT_EQ(safeAreaRect(s).height, s.height) << "hidden, the whole screen is safe again";
  // The top notch and the strip overlap and are not added up: the larger, 90, counts once, so with
  // the 20 at the bottom the height shrinks by 110.
  world.system<UiSystem>().simulateNotch({.left = 40, .right = 0, .top = 90, .bottom = 20});
  m.showBanner();
  seconds(0.1);
  EXPECT_FLOAT_EQ(safeAreaRect(s).height, s.height - 90 - 20) << "a notch deeper than the banner wins";
  EXPECT_FLOAT_EQ(safeAreaRect(s).x, 40);
}

TEST_F(MobAdsNetworkTest, TheFirstManagerSurvivesAndALaterCopyRemovesItself) {
  MobAdsNetwork& first = makeManager();
  SceneObject& parent = world.createObject("Scene");
  SceneObject& copyObject = world.createObject("MobAdsNetwork", &parent.node());
  // Taken while the copy still exists. The frame below finishes its removal, after which the plain
  // reference must not be used, and this one turns empty instead.
  Ref<SceneObject> copy(&copyObject);
  copyObject.addComponent<MobAdsNetwork>();
  // The copy marks itself as soon as the component is added, before a frame in which it could act
  // as a second manager.
  EXPECT_TRUE(copyObject.isDestroyed()) << "at creation";
  frames(1);
  EXPECT_EQ(MobAdsNetwork::Instance(world), &first);
  EXPECT_TRUE(first.object().surviveSceneLoad);
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(errorLines(), 0) << "its package is set";
}

TEST_F(MobAdsNetworkTest, RateUsOpensTheStorePage) {
  MobAdsNetwork& m = makeManager();
  // Needs neither the policy nor a started ads service: the link is built from PackageName, which
  // makeManager sets.
  m.RateUs();
  auto urls = ServiceCalls::of("url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].detail["url"], "market://details?id=org.example.playrooms");
}

}  // namespace
}  // namespace playrooms::test
