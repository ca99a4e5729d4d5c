// The settings: preferences and the volumes that follow them, the pausing popup, the toggles,
// the cover, the scene changes from the popup, and the one music object.
#include "menus/menu_fixture.h"

#include <filesystem>

#include "menus/bg_sound_controller.h"
#include "menus/setting_popup.h"
#include "platform/audio/audio_channel.h"
#include "platform/core/camera.h"
#include "platform/device/service_calls.h"
#include "platform/prefs/prefs.h"
#include "platform/rating/rating_prompt.h"
#include "platform/ui/ui_image.h"

namespace playrooms::test {
namespace {

constexpr const char* kPopup = "/Canvas/Safe/SettingsPopup";
constexpr const char* kOpen = "/Canvas/Safe/Settings";

class Settings : public MenuFixture {
 protected:
  // Reads the channel's own volume field, not what is heard: effectiveVolume() can be 0 while this
  // keeps its value. The path must exist.
  float volume(const std::string& path) { return object(path)->getComponent<AudioChannel>()->volume; }
  float effect() { return volume("/SoundManager/Effects"); }
  float loop() { return volume("/SoundManager/Loop"); }
  // Asks the controller instead of using a path, so that it reads the music object the settings
  // drive, also after a scene change.
  float music() { return BgSoundController::music(world)->volume; }
  // Looked up afresh on each call; do not keep the reference across a scene load.
  SettingPopup& popup() { return *SettingPopup::onMainCamera(world); }
  // The scene selection, past its opening cover.
  void openSelection() {
    open(2);
    // runUntil() counts from the world's start, so this gets past the cover only when the
    // selection is the first scene a test opens. Before that the popup refuses to open.
    runUntil(1.6);
  }
  // An ambience channel of the scene, listed in the popup before its first frame.
  AudioChannel& addAmbience() {
    SceneObject& o = world.createObject("Ambience");
    AudioChannel& c = o.addComponent<AudioChannel>();
    popup().extraAudio.push_back(Ref<SceneObject>(&o));
    // The channel's volume starts at 1, which lets the tests see the settings bring it down to 0.3
    // or 0.
    return c;
  }
};

TEST_F(Settings, FirstRunWritesTheFourKeysAndSetsTheVolumesButKeepsTheSceneLooks) {
  open(2);
  // Read before the first frame, while the button still has the picture the scene gave it; the
  // first run must not repaint it.
  const std::string sceneLook = look(std::string(kPopup) + "/Card/Sound");
  frame();
  for (const char* key : {"IsFirstTime", "Music", "Volume", "vibration"}) EXPECT_EQ(pref(key), 1) << key;
  EXPECT_FLOAT_EQ(effect(), 0.5f);
  EXPECT_FLOAT_EQ(loop(), 0.5f);
  EXPECT_FLOAT_EQ(music(), 0.3f);
  EXPECT_EQ(look(std::string(kPopup) + "/Card/Sound"), sceneLook);
  EXPECT_FALSE(shown(kPopup));
}

TEST_F(Settings, SoundOffHoldsInTheNextSceneAndItsAmbienceGoesQuietAfterAFifthOfASecond) {
  // Marks this as a later run. On a first run the menu scripts write the keys themselves, and
  // Volume would go back to 1.
  Prefs::global().setInt("IsFirstTime", 1);
  Prefs::global().setInt("Volume", 0);
  Prefs::global().setInt("Music", 1);
  open(2);
  AudioChannel& ambience = addAmbience();
  frame();
  EXPECT_EQ(effect(), 0);
  EXPECT_EQ(loop(), 0);
  // The effects and the loop are set in the first frame, but the listed ambience follows about 0.2
  // s later, so it still has its starting volume here.
  EXPECT_EQ(ambience.volume, 1);
  run(0.25);
  EXPECT_EQ(ambience.volume, 0);
  EXPECT_TRUE(look(std::string(kPopup) + "/Card/Sound").ends_with("sprites/menu/sound_off.svg"));
  // Opening and closing the popup leaves everything quiet.
  runUntil(1.6);
  tap(kOpen);
  // Closing the popup brings the loop and the ambience back when sound is on; with sound off it
  // must not.
  tap(std::string(kPopup) + "/Card/Close");
  EXPECT_EQ(effect(), 0);
  EXPECT_EQ(loop(), 0);
  EXPECT_EQ(ambience.volume, 0);
}

TEST_F(Settings, ThePopupPausesQuietsTheLoopAndRefusesSceneTouchesUntilClosed) {
  for (const char* key : {"IsFirstTime", "Music", "Volume", "vibration"}) Prefs::global().setInt(key, 1);
  open(2);
  AudioChannel& ambience = addAmbience();
  // Refused while the opening cover holds ForUI.
  run(0.5);
  // Called directly, so that it is the popup's own check that refuses and not a cover catching the
  // tap.
  popup().settingPanelOpen();
  EXPECT_FALSE(shown(kPopup));

  runUntil(1.6);
  // The ambience has its own level of 0.3 when sound is on, while the effects and the loop use
  // 0.5.
  EXPECT_FLOAT_EQ(ambience.volume, 0.3f);
  tap(kOpen);
  ASSERT_TRUE(shown(kPopup));
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(gm().ForUI && gm().ForPause && gm().ForEscape);
  EXPECT_EQ(loop(), 0);
  EXPECT_EQ(ambience.volume, 0);
  // The pause hushes the loop and the ambience only; the effects channel keeps its volume.
  EXPECT_FLOAT_EQ(effect(), 0.5f);
  // A room card under the popup takes no touch.
  tap("/Canvas/Safe/Rooms/Study");
  // run() measures real time, which goes on while timeScale is 0; measured in scaled time this
  // would never end.
  run(2);
  // Study's button sets loading to 8 when it does take a touch.
  EXPECT_NE(gm().loading, 8);
  EXPECT_EQ(scene(), 2);

  tap(std::string(kPopup) + "/Card/Close");
  EXPECT_FALSE(shown(kPopup));
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(gm().ForUI || gm().ForPause || gm().ForEscape);
  EXPECT_FLOAT_EQ(loop(), 0.5f);
  EXPECT_FLOAT_EQ(ambience.volume, 0.3f);
  EXPECT_TRUE(noWarnings());
}

TEST_F(Settings, TogglesFlipTheirKeyAndVolumeAndVibrationBuzzesOnlyWhenSwitchedOn) {
  openSelection();
  tap(kOpen);
  const std::string card = std::string(kPopup) + "/Card/";
  tap(card + "Music");
  EXPECT_EQ(pref("Music"), 0);
  EXPECT_EQ(music(), 0);
  tap(card + "Music");
  EXPECT_EQ(pref("Music"), 1);
  EXPECT_FLOAT_EQ(music(), 0.3f);

  tap(card + "Sound");
  EXPECT_EQ(pref("Volume"), 0);
  EXPECT_EQ(effect(), 0);

  tap(card + "Vibration");
  EXPECT_EQ(pref("vibration"), 0);
  EXPECT_EQ(serviceCalls("vibrate"), 0);
  tap(card + "Vibration");
  EXPECT_EQ(pref("vibration"), 1);
  EXPECT_EQ(serviceCalls("vibrate"), 1);
  EXPECT_TRUE(look(card + "Vibration").ends_with("sprites/menu/vibration_on.svg"));

  // Tap-to-carry starts off, and its picture says so.
  EXPECT_EQ(pref("TapToCarry"), 0);
  EXPECT_TRUE(look(card + "TapToCarry").ends_with("sprites/menu/tap_carry_off.svg"));
  tap(card + "TapToCarry");
  EXPECT_EQ(pref("TapToCarry"), 1);
  EXPECT_TRUE(look(card + "TapToCarry").ends_with("sprites/menu/tap_carry_on.svg"));
  tap(card + "TapToCarry");
  EXPECT_EQ(pref("TapToCarry"), 0);
}

TEST_F(Settings, SoundOffSilencesEveryChannelButTheMusicAndSoundOnBringsARunningLoopBack) {
  // A drum, a maraca or an item's placed tune has a channel of its own, listed nowhere.
  openSelection();
  SceneObject& toy = world.createObject("Toy");
  AudioChannel& tune = toy.addComponent<AudioChannel>();
  // Kept from starting by itself, so that it plays only from the call below, once its clip is set.
  tune.playOnAwake = false;
  tune.loop = true;
  tune.volume = 0.7f;
  tune.clip = AudioLibrary::load("sounds/water_loop.sound.json");
  tune.play();
  SceneObject& band = world.createObject("Band");
  AudioChannel& song = band.addComponent<AudioChannel>();
  song.playOnAwake = false;
  // This flag alone sets the channel apart from the toy's, and it is what exempts it from the
  // Sound setting.
  song.isMusic = true;
  frame();
  EXPECT_FLOAT_EQ(tune.effectiveVolume(), 0.7f);

  tap(kOpen);
  tap(std::string(kPopup) + "/Card/Sound");
  EXPECT_EQ(pref("Volume"), 0);
  // The channel is not in the popup's list, so the silence has to come through the effective
  // volume. As its own volume stays 0.7, switching sound on again needs nothing restored.
  EXPECT_EQ(tune.effectiveVolume(), 0) << "the toy's tune goes quiet";
  EXPECT_TRUE(tune.isPlaying()) << "but runs on";
  EXPECT_FLOAT_EQ(tune.volume, 0.7f) << "its own volume is kept";
  EXPECT_FLOAT_EQ(song.effectiveVolume(), 1) << "music is the Music setting's";

  tap(std::string(kPopup) + "/Card/Sound");
  EXPECT_FLOAT_EQ(tune.effectiveVolume(), 0.7f);
}

// Each change from the open popup resumes time and completes: the child is never left on a
// paused, covered scene.
TEST_F(Settings, SceneChangesFromTheOpenPopupResumeAndArrive) {
  struct Case {
    const char* name;
    // A pointer to the member function, applied to the popup of the scene just loaded in that
    // round.
    void (SettingPopup::*action)();
    int target;
  };
  const Case cases[] = {{"HomeBtn", &SettingPopup::HomeBtn, 0},
                        {"SelectionScene", &SettingPopup::SelectionScene, 2},
                        {"study", &SettingPopup::study, 8}};
  // A game already rated never prompts, so the popup is the only panel on the selection scene.
  Prefs::global().setInt(RatingPrompt::kRatedKey, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::clear();
    World& w = world;
    loadStartSceneIndex(w, 2);
    const double t0 = w.time().realtime;
    runUntil(t0 + 1.6);
    popup().settingPanelOpen();
    ASSERT_EQ(w.time().timeScale, 0);
    (popup().*c.action)();
    EXPECT_EQ(w.time().timeScale, 1);
    EXPECT_FALSE(shown(kPopup));
    // 1.6 s for the opening and up to 1.8 s for the closing cover bring the loading screen at 3.4
    // s at the latest; 4.3 s more, at 7.7 s, is past its 4.15 s.
    runUntil(t0 + 1.6 + 1.8);
    EXPECT_EQ(scene(), 1);
    runUntil(t0 + 1.6 + 1.8 + 4.3);
    EXPECT_EQ(scene(), c.target);
    EXPECT_TRUE(noWarnings());
  }
}

// A room being made, opened from its own file outside the build list, plays as the rooms of the
// list do: its cover lifts (before, nothing in it could ever be picked up), the log says why it
// has no build index, and a restart loads its file again.
TEST_F(Settings, ASceneFileFromOutsideTheBuildListOpensAsARoomAndRestartsFromItsFile) {
  const std::string copy = std::filesystem::absolute(::testing::TempDir() + "my_room_study_copy.json").string();
  std::filesystem::copy_file("assets/scenes/study.json", copy, std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(loadStartSceneFile(world, copy), "");
  EXPECT_EQ(scene(), -1);
  frame();
  EXPECT_TRUE(gm().ForUI);  // behind the opening cover, as every room
  runUntil(1.6);
  EXPECT_FALSE(gm().ForUI);
  EXPECT_FALSE(object("/CoverCanvas/Cover")->getComponent<UiImage>()->raycastTarget);
  EXPECT_EQ(countLog("is not in the build list: it opens as a room"), 1);

  object("/Study/Teddy")->node().setPosition({0, 0, 0});
  popup().re();
  frame();
  EXPECT_EQ(scene(), -1);
  EXPECT_EQ(world.activeSceneName, "study");
  EXPECT_NE(object("/Study/Teddy")->node().position().x, 0);  // the file's own room, afresh
  EXPECT_EQ(countLog("No scene with build index"), 0);
  std::filesystem::remove(copy);
}

TEST_F(Settings, TheOpeningsEndDoesNotUnblockInputOnceTheClosingCoverHasBegun) {
  open(2);
  run(0.5);
  popup().SelectScene(8);
  runUntil(1.55);
  EXPECT_TRUE(gm().ForUI);
  EXPECT_TRUE(object("/CoverCanvas/Cover")->getComponent<UiImage>()->raycastTarget);
  EXPECT_EQ(serviceCalls("rating"), 0);
}

// The selection scene asks the rating prompt once its cover opens; no other scene asks it.
TEST_F(Settings, TheRatingPromptIsAskedOnlyInTheSelectionScene) {
  auto calls = [](const std::string& name) {
    int n = 0;
    for (const ServiceCall& c : ServiceCalls::of("rating")) n += c.call == name;
    return n;
  };
  // The record is static and not part of the world, so calls left by an earlier test in the same
  // process would be counted too.
  ServiceCalls::clear();
  open(2);
  runUntil(1.4);
  EXPECT_EQ(calls("request"), 0);
  runUntil(1.6);
  EXPECT_EQ(calls("request"), 1);
  EXPECT_EQ(calls("countEvent"), 1);
  loadStartSceneIndex(world, 8);
  // Two seconds takes the room past the point at which the selection scene asked, so an unchanged
  // count means the room did not ask.
  run(2);
  EXPECT_EQ(calls("request"), 1);
}

TEST_F(Settings, TheFirstMusicObjectSurvivesAndTheSettingsDriveItNotTheCopy) {
  open(0);
  frame();
  SceneObject* first = object("/BgS");
  ASSERT_NE(first, nullptr);
  // Kept across the scene change below, which is valid only because this object survives it.
  AudioChannel* channel = first->getComponent<AudioChannel>();
  run(0.5);
  const float playedFor = channel->time();
  EXPECT_GT(playedFor, 0);

  loadStartSceneIndex(world, 2);
  run(0.1);
  EXPECT_EQ(BgSoundController::Instance(world)->object().id(), first->id());
  // Scene 2 must not leave a second controller behind, or two tunes could play at once.
  EXPECT_EQ(world.findComponents<BgSoundController>(true).size(), 1u);
  EXPECT_GT(channel->time(), playedFor);  // no restart
  // The button flips the stored value, so it has to be 1 here for the press to switch the music
  // off.
  Prefs::global().setInt("Music", 1);
  popup().MusicBtn();
  // Read from the first object's channel: had the button reached a copy, this volume would be
  // unchanged.
  EXPECT_EQ(channel->volume, 0);
}

}  // namespace
}  // namespace playrooms::test
