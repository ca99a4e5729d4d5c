// The main menu and its consent screens: the first run, accepting and declining, later runs,
// the timed intro and Play, and the back key's stack of panels.
#include "menus/menu_fixture.h"

#include "menus/ads_link.h"
#include "platform/ui/ui_button.h"

namespace playrooms::test {
namespace {

// Takes the place of the ads link and only counts start requests, so a test can tell how often the
// ads were started, not just whether they were.
struct CountingAds : AdsLink {
  int starts = 0;
  void InitializeAds() override { ++starts; }
};

// Paths as object() looks them up. shown() answers false for a path that finds nothing, so a
// renamed scene object must be renamed here too.
constexpr const char* kConsent = "/Canvas/Safe/ConsentScreen";
constexpr const char* kAccept = "/Canvas/Safe/ConsentScreen/Card/Accept";
constexpr const char* kQuestion = "/Canvas/Safe/ConsentQuestion/Question";
constexpr const char* kQuit = "/Canvas/Safe/QuitPanel";
constexpr const char* kPlay = "/Canvas/Safe/Play";

class MainMenu : public MenuFixture {
 protected:
  // The world gets the same object through install(), so the tests can read and reset the count
  // while the menu uses it.
  std::shared_ptr<CountingAds> ads = std::make_shared<CountingAds>();
  void SetUp() override {
    MenuFixture::SetUp();
    // Installed after the world's systems are set up and before a scene is opened, so that starts
    // made while the menu itself starts are counted.
    AdsLink::install(world, ads);
  }
  // Leaves the profile as the Accept button does, without showing the screen. Call it before the
  // scene is loaded, because the menu acts on the value as it starts.
  void accepted() { Prefs::global().setInt("PolicyOff", 100); }
};

TEST_F(MainMenu, FirstRunShowsTheConsentScreenIgnoresTheBackKeyAndStartsNoAdsUntilAccepted) {
  open(0);
  // Three seconds is past the 2.2 s by which Settings takes touches on an accepted profile, so the
  // taps below fail because of the screen and not because of the intro.
  run(3);
  EXPECT_TRUE(shown(kConsent));
  EXPECT_TRUE(gm().ForPause && gm().ForTutorial);
  backKey();
  EXPECT_FALSE(shown(kQuit));
  // The buttons below the screen take no touch.
  tap("/Canvas/Safe/Settings");
  tap("/Canvas/Safe/Policy");
  run(1);
  EXPECT_FALSE(shown("/Canvas/Safe/SettingsPopup"));
  EXPECT_FALSE(shown("/Canvas/Safe/PolicyPanel"));
  EXPECT_EQ(ads->starts, 0);
  for (const char* key : {"IsFirstTime", "Music", "Volume", "vibration", "Level1"}) EXPECT_EQ(pref(key), 1) << key;
  EXPECT_FALSE(Prefs::global().hasKey("PolicyOff"));
  // The key itself is looked for, not its value, because 0 is a real answer: it is what No stores.
  EXPECT_FALSE(Prefs::global().hasKey("ConsentSet"));

  tap(kAccept);
  EXPECT_EQ(pref("PolicyOff"), 100);
  EXPECT_FALSE(shown(kConsent));
  // Negating an "or" demands that both flags are clear; with an "and", one flag left set would
  // still pass.
  EXPECT_FALSE(gm().ForPause || gm().ForTutorial);
  EXPECT_EQ(ads->starts, 1);
  EXPECT_FALSE(Prefs::global().hasKey("ConsentSet"));
  EXPECT_TRUE(shown(kQuestion));

  // The back key now works the panel stack: open, close, open.
  backKey();
  EXPECT_TRUE(shown(kQuit));
  backKey();
  EXPECT_FALSE(shown(kQuit));
  backKey();
  EXPECT_TRUE(shown(kQuit));
  EXPECT_TRUE(noWarnings());
}

TEST_F(MainMenu, TheConsentAnswerIsStoredOnceAndStartsTheAds) {
  // Only the first entry names std::pair: it fixes the element type, and the braces of the second
  // are then converted to it.
  for (auto [button, stored] : {std::pair{"Yes", 1}, {"No", 0}}) {
    SCOPED_TRACE(button);
    // Drops the answer of the round before, since a stored answer keeps the question from being
    // shown.
    Prefs::global().close();
    ads->starts = 0;
    accepted();
    // A failed load ends the test here; the ASSERT inside open() would return from open() only.
    ASSERT_EQ(loadStartSceneIndex(world, 0), "");
    run(0.1);
    EXPECT_EQ(ads->starts, 1);  // the accepted policy starts the ads at menu start
    ASSERT_TRUE(shown(kQuestion));
    tap(std::string(kQuestion) + "/Card/" + button);
    EXPECT_EQ(pref("ConsentSet"), stored);
    EXPECT_TRUE(Prefs::global().hasKey("ConsentSet"));
    EXPECT_FALSE(shown(kQuestion));
    // One start came from the accepted policy and one more from the answer, so the count is 2 for
    // No as well as for Yes.
    EXPECT_EQ(ads->starts, 2);
  }
}

// A stored decline stays a decline: the menu's start never writes the consent answer.
TEST_F(MainMenu, ALaterRunHidesBothScreensAtOnceAndKeepsTheStoredAnswer) {
  accepted();
  Prefs::global().setInt("ConsentSet", 0);
  open(0);
  // A single frame: both screens must be gone by then, with no time allowed for a fade.
  frame();
  EXPECT_FALSE(shown(kConsent));
  EXPECT_FALSE(shown(kQuestion));
  EXPECT_EQ(pref("ConsentSet"), 0);
  EXPECT_GE(ads->starts, 1);
  EXPECT_FALSE(gm().ForPause || gm().ForTutorial);
}

TEST_F(MainMenu, AnAnswerGivenBeforeThePolicyIsAcceptedDoesNotStartTheAds) {
  Prefs::global().setInt("ConsentSet", 1);
  open(0);
  run(3);
  EXPECT_EQ(ads->starts, 0);
  EXPECT_TRUE(shown(kConsent));
}

TEST_F(MainMenu, PlayWorksFrom2SecondsAndOpensTheSelectionThroughLoading) {
  accepted();
  Prefs::global().setInt("ConsentSet", 0);
  open(0);
  // The tap below lasts two frames of 1/60 s, so it is over by about 1.95 s, before Play comes
  // alive at 2 s, and must have no effect.
  runUntil(1.9);
  EXPECT_FALSE(object(kPlay)->getComponent<UiButton>()->interactable);
  tap(kPlay);
  runUntil(2.05);
  EXPECT_EQ(scene(), 0);
  EXPECT_TRUE(object(kPlay)->getComponent<UiButton>()->interactable);
  EXPECT_FALSE(object("/Canvas/Safe/Settings")->getComponent<UiButton>()->interactable);
  runUntil(2.2);
  EXPECT_TRUE(object("/Canvas/Safe/Settings")->getComponent<UiButton>()->interactable);

  // Taken before the tap, so the two frames of the tap itself count towards the times below.
  const double pressed = world.time().realtime;
  tap(kPlay);
  EXPECT_EQ(gm().loading, 2);
  EXPECT_FALSE(shown("/Canvas/Safe/Settings"));
  backKey();  // ignored while Play's tweens run
  EXPECT_FALSE(shown(kQuit));
  runUntil(pressed + 0.55);
  EXPECT_EQ(scene(), 0);
  runUntil(pressed + 0.7);
  EXPECT_EQ(scene(), 1);
  // The loading screen takes about 4.15 s, so 4.3 s after the latest moment it may have opened is
  // enough to arrive.
  runUntil(pressed + 0.7 + 4.3);
  EXPECT_EQ(scene(), 2);
  EXPECT_TRUE(noWarnings());
}

TEST_F(MainMenu, TheBackKeyClosesTheTopPanelFirst) {
  accepted();
  Prefs::global().setInt("ConsentSet", 0);
  open(0);
  runUntil(2.3);
  tap("/Canvas/Safe/Settings");
  ASSERT_TRUE(shown("/Canvas/Safe/SettingsPopup"));
  backKey();
  EXPECT_FALSE(shown("/Canvas/Safe/SettingsPopup"));
  // The popup stops time while it is open, so closing it by the back key has to start time again,
  // as its own button does.
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(shown(kQuit));

  tap("/Canvas/Safe/Policy");
  ASSERT_TRUE(shown("/Canvas/Safe/PolicyPanel"));
  backKey();
  EXPECT_FALSE(shown("/Canvas/Safe/PolicyPanel"));
  EXPECT_FALSE(shown(kQuit));

  backKey();
  tap(std::string(kQuit) + "/Card/Yes");
  EXPECT_TRUE(Device::quitRequested());
}

}  // namespace
}  // namespace playrooms::test
