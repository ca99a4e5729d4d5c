// The stations fixture room loaded from its scene file and played through the headless runner:
// each piece answers as a child would use it, and random play leaves no touch switch set, no
// item on the drag layer or astray, and no error logged.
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

std::string fixturePath() { return std::filesystem::absolute("tests/furniture/fixtures/stations_room.json").string(); }

json play(const std::string& script, double seconds, double untilIdle = -1) {
  HeadlessOptions options;
  options.scene = fixturePath();
  options.seconds = seconds;
  options.untilIdle = untilIdle;
  return testing_support::runScene(options, script);
}

using testing_support::byPath;
using testing_support::component;

void expectSettled(const json& dump) {
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
}

TEST(StationsRoom, EachPieceAnswersAsAChildUsesIt) {
  const std::string script =
      "0.3 down world -8 2\n0.35 up\n"                      // the picture changes
      "0.6 down world -5 2\n0.65 up\n"                      // the clock ticks
      "0.9 down world -2 -2.2\n0.95 up\n"                   // a cupcake from the tray
      "1.8 down world 6 1\n1.9 move world 7 1.5\n2.0 move world 8 2\n2.1 move world 9 2.5\n2.2 up\n"  // the kite to the tree
      "3.0 down world 1 -1\n3.1 move world 0.5 -0.5\n3.2 move world 0 0\n3.3 up\n"                   // the crane's arm
      "4.0 down world 7 -2.6\n4.05 up\n";                  // the spool lifts the strings
  json dump = play(script, 5);
  auto o = byPath(dump);
  expectSettled(dump);
  EXPECT_EQ(component(o["/Room/Picture"], "SpriteView")["sprite"], "assets/sprites/study/window.svg");
  EXPECT_TRUE(o["/Room/Clock/Face"]["activeSelf"].get<bool>());
  EXPECT_EQ(component(o["/Room/Clock"], "StateChangerObject")["isPlaying"], true);
  ASSERT_TRUE(o.count("/Room/Cupcake1")) << "the cupcake left the tray for the floor's room";
  EXPECT_NEAR(o["/Room/Cupcake1"]["position"][1].get<float>(), -3.9f, 1e-3);
  EXPECT_FALSE(o["/Room/Tray/Cupcake2"]["activeSelf"].get<bool>());
  ASSERT_TRUE(o.count("/Room/Tree/Branch/Kite")) << "the kite sits on the tree's branch";
  EXPECT_NEAR(o["/Room/Tree/Branch/Kite"]["position"][0].get<float>(), 9, 1e-3);
  EXPECT_NEAR(o["/Room/Goal"]["position"][0].get<float>(), 3, 1e-3) << "the finger moved the arm's target";
  EXPECT_NEAR(o["/Room/Goal"]["position"][1].get<float>(), 0, 1e-3);
  const json& string = o["/KiteString"];
  EXPECT_EQ(component(string, "LineView")["sortingLayerName"], "Drag_Layer");
  EXPECT_NEAR(o["/KiteString/A"]["position"][0].get<float>(), 7, 1e-3) << "tied at the post";
  EXPECT_NEAR(o["/KiteString/C"]["position"][0].get<float>(), 9, 1e-3) << "ending at the kite's tail";
  EXPECT_NEAR(o["/KiteString/C"]["position"][1].get<float>(), 2.3f, 1e-3);
}

TEST(StationsRoom, RandomPlayLeavesNoSwitchSetAndNoItemAstray) {
  for (uint32_t seed : {11u, 4242u, 31337u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto touches = testing_support::randomTouches(seed, 90);
    // The ambient pieces never go idle: two seconds let every drop and slide land.
    json dump = play(touches.script, touches.end + 2);
    expectSettled(dump);
    int items = 0;
    for (const auto& object : dump["objects"]) {
      bool isItem = false;
      for (const auto& c : object["components"]) isItem = isItem || c["type"] == "Interactable" || c["type"] == "AttacherObjects";
      if (!isItem) continue;
      ++items;
      for (const auto& c : object["components"]) {
        if (c["type"] == "SpriteView") {
          EXPECT_NE(c["sortingLayerName"], "Drag_Layer") << object["path"];
        }
      }
      EXPECT_TRUE(object["parent"].is_string()) << object["path"] << " rests on nothing";
    }
    EXPECT_EQ(items, 4) << "no item lost";
  }
}

}  // namespace
}  // namespace playrooms
