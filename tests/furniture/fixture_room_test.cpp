// A small room with one of each piece of furniture, loaded from its scene file and played
// through the headless runner: every piece answers a tap, and random play never leaves a touch
// switch set, an item astray or the lock of a door out of step with the door.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "support/random_touches.h"
#include "support/scene_runs.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

// The relative part is resolved against the current directory, so this too depends on where the
// tests are started.
std::string fixturePath() {
  return std::filesystem::absolute("tests/furniture/fixtures/furniture_room.json").string();
}

json play(const std::string& scene, const std::string& script, double seconds, double untilIdle = -1) {
  HeadlessOptions options;
  options.scene = scene;
  options.seconds = seconds;
  options.untilIdle = untilIdle;
  return testing_support::runScene(options, script);
}

using testing_support::byPath;
using testing_support::component;

// Writes two script lines, a press at a world position and a release 0.05 seconds later. For
// example, tap(0.2, -6, -1.5) gives "0.2 down world -6 -1.5" and "0.25 up".
std::string tap(double t, float x, float y) {
  std::ostringstream s;
  s << t << " down world " << x << " " << y << "\n" << t + 0.05 << " up\n";
  return s.str();
}

TEST(FurnitureRoom, EveryPieceAnswersATap) {
  // The taps start 0.2 seconds apart and last 0.05, so no two overlap. The last finger lifts at
  // 1.45, which leaves about a second of the 2.5 for doors and clips to finish before the state is
  // read.
  std::string script = tap(0.2, -6, -1.5) + tap(0.4, -2.5, -1.8) + tap(0.6, 1.8, 0.5) + tap(0.8, 6.55, -0.2) +
                       tap(1.0, -6, 3) + tap(1.2, -2.5, 3.2) + tap(1.4, 10, -1);
  json dump = play(fixturePath(), script, 2.5);
  auto o = byPath(dump);
  // Index 1 is the turn about y: the cupboard door swings open to 110 degrees.
  EXPECT_NEAR(o["/Room/Cupboard"]["rotation"][1].get<float>(), 110, 0.5) << o["/Room/Cupboard"]["rotation"];
  // The cup stands behind the cupboard door, so being free to drag shows that opening the door
  // also unlocked what is on its shelf.
  EXPECT_EQ(component(o["/Room/CupboardShelf/Point/Cup"], "Interactable")["isAllowToDrag"], true);
  EXPECT_TRUE(o["/Room/Drawer/Pulled"]["activeSelf"].get<bool>());
  EXPECT_TRUE(o["/Room/Drawer/Inside"]["activeSelf"].get<bool>()) << "shown once open";
  EXPECT_EQ(component(o["/Room/Curtain"], "CurtainHandler")["currentState"], "open");
  EXPECT_TRUE(o["/Room/Cell/GreenOn"]["activeSelf"].get<bool>());
  EXPECT_EQ(component(o["/Room/Cell/Bunk/Point/Book"], "Interactable")["isAllowToDrag"], true);
  EXPECT_TRUE(o["/Room/Tap/Water"]["activeSelf"].get<bool>());
  EXPECT_TRUE(o["/Room/ExitDoor/Open"]["activeSelf"].get<bool>());
  EXPECT_TRUE(o["/Canvas/Next"]["activeSelf"].get<bool>()) << "the way out shows with the door open";
  // Both switches must be off again once the last finger has lifted, or items and the camera would
  // stay blocked.
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

// The room without its exit door, so that random play stays in it.
std::string roomWithoutExit() {
  std::ifstream in(fixturePath());
  std::stringstream text;
  text << in.rdbuf();
  json scene = json::parse(text.str(), nullptr, true, true);
  auto& objects = scene["objects"];
  // Erasing returns the iterator to the next element, so the loop steps forward only when nothing
  // was erased. The canvas goes as well, since it holds the Next button that the exit door shows.
  for (auto it = objects.begin(); it != objects.end();) it = (*it)["name"] == "Canvas" ? objects.erase(it) : it + 1;
  for (auto& o : objects)
    if (o["name"] == "Room") {
      auto& children = o["children"];
      for (auto it = children.begin(); it != children.end();) it = (*it)["name"] == "ExitDoor" ? children.erase(it) : it + 1;
    }
  // The name is fixed, so each call overwrites the same file.
  std::string path = ::testing::TempDir() + "furniture_room_no_exit.json";
  // The stream is a temporary that is flushed and closed at the end of this statement, so the file
  // is complete before its path is handed to the runner.
  std::ofstream(path) << scene.dump(1);
  return path;
}

TEST(FurnitureRoom, RandomPlayLeavesNoSwitchSetNoItemAstrayAndEveryLockInStepWithItsDoor) {
  const std::string scene = roomWithoutExit();
  // Fixed seeds make the play repeatable, and the trace names the one that failed.
  for (uint32_t seed : {7u, 2027u, 90210u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto touches = testing_support::randomTouches(seed, 90);
    // The run goes 0.2 seconds beyond the last touch, so the final release is played too.
    json dump = play(scene, touches.script, touches.end + 0.2, 30);
    // Stricter than the tap test, which only rules out errors: here a warning fails as well.
    for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
    EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
    EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
    EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);

    auto o = byPath(dump);
    int items = 0;
    for (auto& [path, object] : o) {
      bool isItem = false;
      // An item is known by its Interactable component, not by its path, because play moves items
      // to other parents and so changes their paths.
      for (const auto& c : object["components"]) isItem = isItem || c["type"] == "Interactable";
      if (!isItem) continue;
      ++items;
      for (const auto& c : object["components"]) {
        if (c["type"] != "SpriteView") continue;
        EXPECT_NE(c["sortingLayerName"], "Drag_Layer") << path << " left on the drag layer";
      }
      // The parent is a path when there is one. An item dropped outside the tree's spots would be
      // a root without it.
      EXPECT_TRUE(object["parent"].is_string()) << path << " rests on nothing";
    }
    // The cup and the book. The count also keeps the loop above from passing because it found no
    // items.
    EXPECT_EQ(items, 2) << "no item lost";
    // Guards against a run whose touches all missed, in which every other check would hold
    // trivially.
    EXPECT_GT(dump["audio"].size(), 20u) << "the play reached the furniture";

    // Whatever rests on a closed door's spot is locked; an open door's is free.
    struct Door {
      std::string door, type, field, closedValue, point;
    };
    for (const Door& d : {Door{"/Room/Cupboard", "LockerObject", "currentState", "close", "/Room/CupboardShelf/Point"},
                          Door{"/Room/Drawer", "LockerObject", "currentState", "close", "/Room/Drawer/Inside/Point"},
                          Door{"/Room/Cell", "CellDoorHandler", "isOpen", "false", "/Room/Cell/Bunk/Point"}}) {
      const json& state = component(o[d.door], d.type)[d.field];
      // The two kinds of door store their state differently. A boolean says whether the door is
      // open, so it is turned round; a text is compared with closedValue. A cupboard at "close"
      // and a cell with isOpen false both count as closed.
      bool closed = state.is_boolean() ? !state.get<bool>() : state == d.closedValue;
      for (auto& [path, object] : o) {
        // Goes by where an item rests now, not where it began: a book moved to the cupboard's
        // point must follow the cupboard door. An empty point has nothing to check.
        if (object["parent"] != d.point) continue;
        EXPECT_EQ(component(object, "Interactable")["isAllowToDrag"], !closed) << path << " behind " << d.door;
      }
    }
  }
}

}  // namespace
}  // namespace playrooms
