// Scene flow: the loading screen's label, interstitial chances and hand-over, its fall-back to
// the menu, the back key, the scene-choice buttons and the safe-area panels.
#include "menus/menu_fixture.h"

#include "menus/ads_link.h"
#include "menus/load_next_scene.h"
#include "menus/pop_balloons.h"
#include "menus/safe_area_panel.h"
#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/sprite_view.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

namespace playrooms::test {
namespace {

// Answers as a configured ad manager would and counts what is asked of it.
struct FakeAds : AdsLink {
  // Set by each test before the loading screen asks; isInterstitialLoaded() answers with it.
  bool loaded = false;
  // asked is counted apart from shown, so a test can tell a manager that was never asked from one
  // that answered no.
  int starts = 0, asked = 0, shown = 0;
  void InitializeAds() override { ++starts; }
  bool isInterstitialLoaded() override {
    ++asked;
    return loaded;
  }
  void ShowInterstitial() override { ++shown; }
};

// Each test gets a new FakeAds, installed in the fixture's world before the test body loads its
// first scene.
class SceneFlow : public MenuFixture {
 protected:
  // The test keeps its own pointer to the installed object, so it can change the answers and read
  // the counts while scenes run.
  std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
  void SetUp() override {
    MenuFixture::SetUp();
    AdsLink::install(world, ads);
  }
  // The picture is read anew at each call and gives an empty string when the sprite is unset. The
  // loading scene must be open, since the object and its component are used without a null check.
  std::string label() {
    const Sprite& s = object("/Loader/Label")->getComponent<SpriteView>()->sprite;
    return s ? s->path : std::string();
  }
};

TEST_F(SceneFlow, TheLoadingScreenOffersAnInterstitialOnlyOnEvenVisitsFromTheThirdWhenOnlineAndLoaded) {
  struct Case {
    // The value of gm().ads before the load, so 2 means two visits are already counted and this is
    // the third.
    int visits;
    bool online, loaded;
    bool adLabel, shown;
    // How often isInterstitialLoaded() may be called: 0 where parity, the visit count or the
    // connection settles the matter first.
    int askedLoaded;
  };
  const Case cases[] = {
      {0, true, true, false, false, 0},  // first visit
      {1, true, true, false, false, 0},  // odd
      {2, true, true, true, true, 1},    // third visit
      {3, true, true, false, false, 0},  // fourth: odd again
      {2, false, true, false, false, 0}, // offline: the manager is not even asked
      {2, true, false, false, false, 1}, // nothing loaded yet (or not started): plain label
      {4, true, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "visits " << c.visits << (c.online ? " online" : " offline")
                                      << (c.loaded ? " loaded" : " not loaded"));
    *ads = FakeAds{};
    // This must follow the reset above, which overwrites the installed object in place: counts
    // return to zero and loaded to false for each row.
    ads->loaded = c.loaded;
    Device::setReachable(c.online);
    gm().ads = c.visits;
    gm().loading = 2;
    ASSERT_EQ(loadStartSceneIndex(world, 1), "");
    // The world runs on from row to row, so every deadline below is relative to this load.
    const double t0 = world.time().realtime;
    run(0.1);
    EXPECT_EQ(label().ends_with("loading_ad.svg"), c.adLabel) << label();
    EXPECT_EQ(ads->asked, c.askedLoaded);
    runUntil(t0 + 2.1);
    EXPECT_EQ(ads->shown, c.shown ? 1 : 0);
    // The screen lasts 4 s plus 0.15 s whatever the ad does.
    runUntil(t0 + 4.1);
    // The two checks bracket the hand-over at 4.15 s: still the loading screen at 4.1 s, the
    // target scene by 4.25 s.
    EXPECT_EQ(scene(), 1);
    runUntil(t0 + 4.25);
    EXPECT_EQ(scene(), 2);
    // The visit is counted in every row, also when offline or when no ad was shown.
    EXPECT_EQ(gm().ads, c.visits + 1);
  }
}

TEST_F(SceneFlow, TheLoadingLogoPopsInAndShrinksAwayJustBeforeTheHandOver) {
  gm().loading = 2;
  ASSERT_EQ(loadStartSceneIndex(world, 1), "");
  const double t0 = world.time().realtime;
  // The logo is looked up at each call, so no pointer into the scene is held between samples.
  auto logoScale = [&] { return object("/Loader/Logo")->node().localScale().x; };
  run(0.05);
  EXPECT_LT(logoScale(), 0.3f) << "it starts small";
  run(0.6);
  EXPECT_NEAR(logoScale(), 0.7f, 1e-4) << "popped in to its size";
  runUntil(t0 + 3.7);
  EXPECT_NEAR(logoScale(), 0.7f, 1e-4);
  // 4.12 s lies in the short gap between the end of the wait at 4 s and the hand-over at 4.15 s,
  // while the loading scene and its logo still exist.
  runUntil(t0 + 4.12);
  EXPECT_EQ(scene(), 1);
  EXPECT_NEAR(logoScale(), 0.0f, 1e-4) << "the closing clip the opening one calls has shrunk it away";
  for (const LogLine& l : Log::lines()) EXPECT_LE(l.level, LogLevel::Info) << l.text;
}

TEST_F(SceneFlow, TheLoadingScreensBalloonsPopAtTouchDownAndTheWaitStaysFourSeconds) {
  gm().loading = 2;
  ASSERT_EQ(loadStartSceneIndex(world, 1), "");
  const double t0 = world.time().realtime;
  run(0.5);
  PopBalloons& balloons = *world.findComponent<PopBalloons>();
  Camera& camera = *Camera::main(world);
  // Balloon positions are world units while queued touches are screen points, so each target goes
  // through the camera.
  auto onScreen = [&](Vec2 p) {
    const Vec3 s = camera.worldToScreenPoint({p.x, p.y, 0});
    return Vec2{s.x, s.y};
  };
  // Keeps balloons well inside the view: less than 4 units from the middle in height and over one
  // unit in from either side, so a touch aimed at them lands on the screen.
  auto visible = [&] {
    std::vector<Vec2> out;
    for (Vec2 p : balloons.balloonPositions())
      if (std::abs(p.y) < 4 && std::abs(p.x) < camera.halfWidth() - 1) out.push_back(p);
    return out;
  };
  // Counts every pop sound recorded so far, not just those since the last call.
  auto pops = [&] {
    int n = 0;
    for (const AudioRecord& r : world.system<AudioSystem>().records())
      n += r.action == "oneShot" && r.clip.find("balloon_pop") != std::string::npos;
    return n;
  };
  // A finger coming down on a balloon pops it at once, before it lifts, with its sound.
  std::vector<Vec2> seen = visible();
  ASSERT_GE(seen.size(), 2u);
  // Only the touch-down is queued here. The lift follows after the checks, so a pop that waited
  // for the lift would fail them.
  world.input().queueDown(0, onScreen(seen[0]));
  frame();
  EXPECT_EQ(balloons.popped(), 1);
  EXPECT_EQ(pops(), 1);
  world.input().queueUp(0);
  frame();
  // Two fingers at once pop two; a tap on the bare sky pops nothing.
  seen = visible();
  // The positions are taken again because the balloons have moved since the first touch and one
  // was popped.
  ASSERT_GE(seen.size(), 2u);
  world.input().queueDown(0, onScreen(seen[0]));
  world.input().queueDown(1, onScreen(seen[1]));
  frame();
  EXPECT_EQ(balloons.popped(), 3);
  world.input().queueUp(0);
  world.input().queueUp(1);
  frame();
  tapAt(onScreen({camera.halfWidth() * 3, 0}));
  EXPECT_EQ(balloons.popped(), 3);
  EXPECT_EQ(balloons.balloonPositions().size(), 7u) << "a popped balloon sets off again from below";
  // The screen still hands over at 4 s and 0.15 s.
  runUntil(t0 + 4.1);
  EXPECT_EQ(scene(), 1);
  runUntil(t0 + 4.25);
  EXPECT_EQ(scene(), 2);
}

TEST_F(SceneFlow, ALoadingTargetThatCannotBeOpenedFallsBackToTheMenu) {
  // 42 and -3 stand for indices that cannot be opened; 1 is the loading screen itself, which must
  // not load itself again.
  for (int target : {42, 1, -3}) {
    SCOPED_TRACE(target);
    // Without this the warnings of earlier targets would add up and the count of one would hold
    // only for the first.
    Log::clear();
    gm().loading = target;
    ASSERT_EQ(loadStartSceneIndex(world, 1), "");
    run(4.3);
    EXPECT_EQ(scene(), 0);
    EXPECT_EQ(warningLines(), 1) << "the fall-back is told";
  }
}

TEST_F(SceneFlow, TheBackKeyOpensItsSceneOnceAndNeverPausedOrCovered) {
  open(2);
  runUntil(1.6);
  tap("/Canvas/Safe/Settings");
  ASSERT_EQ(world.time().timeScale, 0);
  backKey();
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(gm().ForUI || gm().ForPause || gm().ForEscape);
  run(0.1);
  EXPECT_EQ(scene(), 0);
  // A reload would build a new root with another id, so an equal id shows the menu was left in
  // place.
  const uint64_t menuRoot = object("/Menu")->id();
  backKey();  // the menu's own back key: the quit panel, not another load
  run(0.1);
  EXPECT_EQ(object("/Menu")->id(), menuRoot);
}

TEST_F(SceneFlow, SceneChoiceButtonsClickAndNoteTheLevelOnlyWhenAskedTo) {
  open(2);
  runUntil(1.6);
  AudioChannel* effects = object("/SoundManager/Effects")->getComponent<AudioChannel>();
  object("/Canvas/Safe/Rooms/Kitchen")->getComponent<LoadNextScene>()->IsSetting = false;
  object("/Canvas/Safe/Rooms/Kitchen")->getComponent<UiButton>()->clickListeners.clear();
  tap("/Canvas/Safe/Rooms/Kitchen");
  EXPECT_EQ(gm().SelectedLevel, 0);
  EXPECT_GT(effects->playingOneShots(), 0);

  tap("/Canvas/Safe/Rooms/Study");
  EXPECT_EQ(gm().SelectedLevel, 8);
  EXPECT_EQ(gm().loading, 8);
  // 1.7 s lets the selection scene close and 4.3 s covers the loading screen's 4.15 s.
  run(1.7 + 4.3);
  EXPECT_EQ(scene(), 8);
  EXPECT_TRUE(noWarnings());
}

TEST_F(SceneFlow, TheSelectionShowsAPictureForEachRoomThatIsBuilt) {
  open(2);
  frame();
  const BuildList& list = world.system<SceneManager>().buildList();
  // The expectation follows the build list: a room's picture must show exactly when its index is
  // there, so adding or removing a room needs no change here.
  for (auto [name, index] : {std::pair{"Study", 8}, {"Bathroom", 3}, {"Kitchen", 4}, {"Cell", 5}, {"Bedroom", 7}})
    EXPECT_EQ(shown(std::string("/Canvas/Safe/Rooms/") + name), list.byIndex(index) != nullptr) << name;
}

TEST_F(SceneFlow, SafeAreaPanelsFollowANotchInTheFrameItIsSeenAndIgnoreAScreenOfNoSize) {
  open(2);
  frame();
  UiRect* safe = object("/Canvas/Safe")->getComponent<UiRect>();
  // The anchors are fractions of the screen: 128 and 72 both become 0.1, as on a screen of 1280 by
  // 720. The two zero insets leave anchorMax at 1.
  world.system<UiSystem>().simulateNotch({128, 0, 0, 72});
  frame();
  EXPECT_FLOAT_EQ(safe->anchorMin.x, 0.1f);
  EXPECT_FLOAT_EQ(safe->anchorMin.y, 0.1f);
  EXPECT_FLOAT_EQ(safe->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(safe->anchorMax.y, 1.0f);

  // A minimised window: nothing divides by zero and the panel stays where it was.
  world.screen().width = 0;
  world.screen().height = 0;
  // Called directly with an empty area, so the zero-size case is reached whether or not the panel
  // would refresh by itself in the next frame.
  object("/Canvas/Safe")->getComponent<SafeAreaPanel>()->RefreshPanel({0, 0, 0, 0});
  frame();
  EXPECT_FLOAT_EQ(safe->anchorMin.x, 0.1f);
  EXPECT_FLOAT_EQ(safe->anchorMax.y, 1.0f);
  EXPECT_TRUE(noWarnings());
}

}  // namespace
}  // namespace playrooms::test
