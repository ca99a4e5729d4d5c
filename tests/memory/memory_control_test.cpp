// When a room is saved (at the first calm moment after a change, never in the middle of a motion,
// on going to the background) and how a player controls it: the settings' toggle turns it off and
// on, the restart button starts the room afresh and forgets it, and the headless runner keeps a
// run's rooms beside its --prefs file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "memory/memory_room.h"
#include "menus/setting_popup.h"
#include "platform/memory/room_file.h"
#include "platform/motion/tween.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace playrooms::memory_test {
namespace {

constexpr int kBathroom = 3;
const Vec2 kDuck{-3.2f, -4.1f};   // the baby duck on the floor
const Vec2 kShelf{-6.6f, 2.7f};   // a free spot on the wall shelf
const char* kShelfSpot = "/Bathroom/Shelf/ShelfTop/Point[1]";

std::string parentOf(SceneObject& o) {
  Node* p = o.node().parent();
  return p ? p->object().path() : "";
}

struct Control : ::testing::Test {
  TestFolder folder;
  std::string prefs = folder / "prefs.json";
  std::string file = folder / "prefs-bathroom.room";
  bool saved() const { return fs::exists(file); }
};

TEST_F(Control, AChangeIsSavedAtTheFirstCalmMomentWithinASecondAndNeverMidMotion) {
  Session s(prefs);
  ASSERT_EQ(s.load(kBathroom), "");
  s.run(1.6f);
  SceneObject& duck = s.at("/Bathroom/BabyDuck");
  s.drag(kDuck, kShelf);
  int frames = 0;
  while (!saved() && frames < 120) {
    ASSERT_FALSE(s.memory().calm() && frames > 0) << "calm, yet not saved";
    s.frames(1);
    ++frames;
  }
  ASSERT_TRUE(saved());
  EXPECT_LE(frames, 60) << "saved more than a second after the change";
  EXPECT_EQ(parentOf(duck), kShelfSpot);
  const std::string onTheShelf = readFile(file);

  // Carried away and let go over the floor, then the room is left while the drop still falls:
  // the tweens are killed half-way, and the file keeps the last calm moment.
  s.drag(kShelf, {0.0f, -1.0f});
  TweenRunner& tweens = s.world().system<TweenRunner>();
  for (int i = 0; i < 30 && !tweens.isTweening(duck.node()); ++i) s.frames(1);
  ASSERT_TRUE(tweens.isTweening(duck.node()));
  s.frames(3);
  SettingPopup::onMainCamera(s.world())->SelectionScene();
  ASSERT_TRUE(s.until(1));
  EXPECT_EQ(readFile(file), onTheShelf) << "a room cut off in its motion was saved";
}

TEST_F(Control, GoingToTheBackgroundSavesACalmRoom) {
  Session s(prefs);
  ASSERT_EQ(s.load(kBathroom), "");
  s.run(1.6f);
  // A change no touch made (as water fills a can under a running tap).
  s.at("/Bathroom/BabyDuck").node().setLocalPosition({-2.0f, -4.0f, 0});
  s.frames(2);
  EXPECT_FALSE(saved());
  s.world().appEvent(AppEvent::Background);
  ASSERT_TRUE(saved());
  EXPECT_NE(readFile(file).find("/Bathroom/BabyDuck"), std::string::npos);
}

TEST_F(Control, TheSettingsToggleTurnsRoomMemoryOffAndOn) {
  Session s(prefs);
  ASSERT_EQ(s.load(kBathroom), "");
  s.run(1.6f);
  SettingPopup& settings = *SettingPopup::onMainCamera(s.world());
  auto look = [&] { return settings.MemoryButton->image()->sprite->path; };
  EXPECT_TRUE(RoomMemory::enabled()) << "on when the preference was never written";
  EXPECT_NE(look().find("memory_on"), std::string::npos) << look();

  settings.MemoryBtn();
  EXPECT_EQ(Prefs::global().getInt(RoomMemory::kPreferenceKey, -1), 0);
  EXPECT_NE(look().find("memory_off"), std::string::npos) << look();
  // Off: the child's play is not kept, and the room starts as designed.
  s.drag(kDuck, kShelf);
  s.run(1.0f);
  EXPECT_FALSE(saved());
  ASSERT_EQ(s.load(kBathroom), "");
  EXPECT_EQ(parentOf(s.at("/Bathroom/BabyDuck")), "/Bathroom");

  SettingPopup::onMainCamera(s.world())->MemoryBtn();
  EXPECT_EQ(Prefs::global().getInt(RoomMemory::kPreferenceKey, -1), 1);
  ASSERT_EQ(s.load(kBathroom), "");
  s.run(1.6f);
  s.drag(kDuck, kShelf);
  s.run(1.0f);
  EXPECT_TRUE(saved()) << "on again from the next room";
}

TEST_F(Control, TheRestartButtonStartsTheRoomAfreshAndForgetsIt) {
  Session s(prefs);
  ASSERT_EQ(s.load(kBathroom), "");
  s.run(1.6f);
  s.drag(kDuck, kShelf);
  s.run(1.0f);
  ASSERT_TRUE(saved());
  SettingPopup::onMainCamera(s.world())->re();
  EXPECT_FALSE(saved()) << "the room's memory is forgotten at once";
  s.frames(2);
  ASSERT_EQ(s.world().activeSceneIndex, kBathroom);
  EXPECT_EQ(parentOf(s.at("/Bathroom/BabyDuck")), "/Bathroom") << "the restarted room is as designed";
  s.run(1.6f);
  s.drag(kDuck, kShelf);
  s.run(1.0f);
  EXPECT_TRUE(saved()) << "and remembered again from there";
}

// The real game, headless, as the scenario runs use it.
json run(const std::string& options, const std::string& script = "") {
  TestFolder scratch("_run");
  const std::string input = scratch / "input.txt", dump = scratch / "dump.json";
  std::ofstream(input) << script;
  const std::string command = "'" PLAYROOMS_BINARY "' --headless --quiet --start 3 " + options + " --input '" + input +
                              "' --until-idle --dump '" + dump + "'";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return json::parse(readFile(dump));
}

std::string duckParent(const json& dump) {
  for (const auto& o : dump["objects"])
    if (o["name"] == "BabyDuck") return o["parent"];
  return "";
}

TEST_F(Control, HeadlessRunsKeepTheirRoomsBesideTheirPrefsFile) {
  const std::string drag = "2.0 down world -3.2 -4.1\n2.1 move world -5 0\n2.2 move world -6.6 2.7\n2.3 up\n";
  EXPECT_EQ(duckParent(run("--prefs '" + prefs + "'", drag)), kShelfSpot);
  ASSERT_TRUE(saved()) << "the room is kept beside the prefs file";
  EXPECT_EQ(duckParent(run("--prefs '" + prefs + "'")), kShelfSpot) << "a second run on the same file";
  EXPECT_EQ(duckParent(run("--prefs '" + (folder / "fresh.json") + "'")), "/Bathroom") << "a fresh file";
  {
    Prefs off(prefs);
    off.setInt(RoomMemory::kPreferenceKey, 0);
  }
  EXPECT_EQ(duckParent(run("--prefs '" + prefs + "'")), "/Bathroom") << "the runner honours the preference";
  EXPECT_TRUE(saved()) << "off leaves the kept room alone";
}

// Preferences kept somewhere other than a file (the browser's storage, by key): each room is kept
// beside them in the same storage, so that a reloaded page finds its rooms as they were left.
TEST(KeyedStorage, RoomsAreKeptBesideThePreferencesInStorageOfTheirKind) {
  using Keys = std::map<std::string, std::string>;
  struct Keyed : PrefsStorage {
    std::shared_ptr<Keys> keys;
    std::string key, noFile;
    Keyed(std::shared_ptr<Keys> k, std::string name) : keys(std::move(k)), key(std::move(name)) {}
    Read read(std::string& text, std::string&) override {
      auto it = keys->find(key);
      if (it == keys->end()) return Read::Missing;
      text = it->second;
      return Read::Ok;
    }
    std::string write(const std::string& text) override {
      (*keys)[key] = text;
      return {};
    }
    const std::string& name() const override { return key; }
    const std::string& path() const override { return noFile; }
    std::string setAside(std::string&) override {
      (*keys)[key + ".bad"] = (*keys)[key];
      return key + ".bad";
    }
    void remove() override { keys->erase(key); }
    std::unique_ptr<PrefsStorage> beside(const std::string& suffix) const override {
      return std::make_unique<Keyed>(keys, key + "-" + suffix);
    }
  };
  auto keys = std::make_shared<Keys>();
  const std::string room = "page.prefs-bathroom.room";
  {
    Session s(std::make_unique<Keyed>(keys, "page.prefs"));
    ASSERT_EQ(s.load(kBathroom), "");
    s.run(1.6f);
    s.drag(kDuck, kShelf);
    s.run(1.0f);
  }
  ASSERT_TRUE(keys->count(room)) << "kept under a key beside the preferences'";
  {
    Session s(std::make_unique<Keyed>(keys, "page.prefs"));
    ASSERT_EQ(s.load(kBathroom), "");
    EXPECT_NE(s.world().findByPath(std::string(kShelfSpot) + "/BabyDuck"), nullptr)
        << "the page reloaded finds the room as it was left";
    bool named = false;
    for (const LogLine& line : Log::lines()) named |= line.text.find("from " + room) != std::string::npos;
    EXPECT_TRUE(named) << "the log line names the key";
    SettingPopup::onMainCamera(s.world())->re();
    EXPECT_FALSE(keys->count(room)) << "the restart button forgets the key";
  }
}

}  // namespace
}  // namespace playrooms::memory_test
