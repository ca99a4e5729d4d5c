// The fixture scenes played through the headless runner: the play stations answering a child's
// presses and drags, and a child's random play over the garden and the stations that never logs
// an error, never leaves a touch switch set and never leaves the bed or the oven half-way.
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

// Runs whole fixture scenes through the headless runner and judges them only by the JSON dump
// taken at the end: component fields by object path, the shared switches and the log. One test
// follows a fixed touch script past every station, and the other plays random touches with set
// seeds. Both end with the same two checks, for logged errors and for switches left set. The scene
// path is relative, so the tests must run from the directory that holds tests/.
json play(const std::string& scene, const std::string& script, double seconds, double untilIdle = -1, uint32_t seed = 1) {
  HeadlessOptions options;
  options.scene = std::filesystem::absolute("tests/activities/fixtures/" + scene).string();
  options.seconds = seconds;
  options.untilIdle = untilIdle;
  options.seed = seed;
  return testing_support::runScene(options, script);
}

using testing_support::byPath;
using testing_support::component;

void expectNoErrors(const json& dump) {
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

// Once every finger is up, nothing may still be selected and neither dragging nor panning may be
// stopped; a switch left set would block the next touch.
void expectSwitchesClear(const json& dump) {
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_TRUE(dump["statics"]["ItemMover"]["selectedItem"].is_null());
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
}

TEST(StationsScene, EachStationAnswersTheChild) {
  const char* script = R"(
0.5 down world -5.5 1.6
0.55 up
2.0 down world -0.6 -3.2
2.1 move world -0.8 -1
2.2 move world -1 0.3
2.4 up
3.0 down world 1.2 -3.2
3.1 move world 3 -1
3.2 move world 4.5 0.8
8.0 up
9.0 down world 4.6 -3.2
9.1 move world 5.5 -2.5
9.2 move world 6.5 -1.6
9.3 up
10.5 down world 7.6 -3.2
10.6 move world 7 -2.5
10.7 move world 6.5 -1.8
11.5 up
)";
  json dump = play("play_stations.json", script, 14);
  auto o = byPath(dump);
  EXPECT_EQ(component(o["/Oven/Inside/Point/Dish"], "SpriteView")["sprite"], "assets/sprites/kitchen/bread.svg")
      << "a press on the oven bakes the dish";
  EXPECT_EQ(component(o["/OvenDoor"], "LockerObject")["currentState"], "open");
  EXPECT_EQ(component(o["/BubbleMachine/Bubbles"], "ParticleEmitter")["startColor"], json::parse("[0.35, 0.9, 0.45, 0.8]"));
  EXPECT_GE(component(o["/Paper"], "SpriteView")["color"][3].get<float>(), 1) << "4 s of pencil draw the picture in";
  // Whether the lighter lit the fire shows only in its flames, which the dump does not hold:
  // StationsTest.TheLighterLightsTheFirePlaceOnlyWithWoodInOneOfItsPlaces checks them.
  expectNoErrors(dump);
  expectSwitchesClear(dump);
}

TEST(ActivitiesScenes, RandomPlayLeavesNoSwitchSetAndNoStationHalfWay) {
  for (const char* scene : {"garden_bed.json", "play_stations.json"}) {
    // Two seeds on two scenes make four runs. The same seed drives the touches and the runner, so
    // a failure can be repeated from the trace text.
    for (uint32_t seed : {3u, 11u}) {
      SCOPED_TRACE(std::string(scene) + " seed " + std::to_string(seed));
      auto touches = testing_support::randomTouches(seed, 90);
      // The run goes on past the last touch, with 30 passed as untilIdle, so that sequences still
      // under way can finish before the state is judged.
      json dump = play(scene, touches.script, touches.end + 0.5, 30, seed);
      expectNoErrors(dump);
      expectSwitchesClear(dump);
      auto o = byPath(dump);
      // Tells the scenes apart by their content: only the garden is expected to have a bed, and
      // any other scene is taken to have the oven.
      if (o.count("/Bed")) {
        int open = 0;
        for (const char* a : {"/Bed/DigArea", "/Bed/SeedArea", "/Bed/AfterDigArea"})
          open += component(o[a], "BoxCollider")["enabled"].get<bool>();
        // Each enabled area adds 1. None at all is allowed as well, since random play may stop at
        // a finished bed, but isReady together with an open area is not.
        EXPECT_LE(open, 1) << "the bed is at one stage";
        if (component(o["/Bed"], "MudDigging")["isReady"].get<bool>()) {
          EXPECT_EQ(open, 0);
        }
      } else {
        EXPECT_EQ(component(o["/Oven"], "ForBaking")["startBaking"], false);
        EXPECT_EQ(component(o["/OvenDoor"], "LockerObject")["enabled"], true) << "the door works again after baking";
      }
    }
  }
}

}  // namespace
}  // namespace playrooms
