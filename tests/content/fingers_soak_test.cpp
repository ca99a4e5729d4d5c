// Two and three children playing at once in every shipped room: random touches, drags, lifts and
// cancels by each finger on its own time line. Once every drop has landed nothing is left held,
// on the drag layer, resting on nothing or in the air, no spot holds two items, none is lost, nothing logged
// an error and the child can pick things up again. And while two fingers carry, the dump shows
// what each one holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "support/at_rest.h"
#include "support/random_touches.h"
#include "support/room_without_ways_out.h"
#include "support/scene_runs.h"

namespace playrooms {
namespace {

using testing_support::json;

struct Soak {
  const char* room;
  int fingers;
};

const Soak kSoaks[] = {{"bathroom", 2}, {"bathroom", 3}, {"kitchen", 2}, {"kitchen", 3}, {"cell", 2},
                       {"cell", 3},     {"garden", 2},   {"garden", 3},  {"bedroom", 2}, {"bedroom", 3},
                       {"study", 2},    {"study", 3},    {"cafe", 2},    {"cafe", 3}};

std::string soakName(const ::testing::TestParamInfo<Soak>& info) {
  return std::string(info.param.room) + "_" + std::to_string(info.param.fingers) + "_fingers";
}

class FingersSoak : public ::testing::TestWithParam<Soak> {
 protected:
  json play(const std::string& scene, const std::string& script, double seconds) {
    HeadlessOptions options;
    options.scene = scene;
    options.seconds = seconds;
    options.untilIdle = HeadlessOptions::kDefaultIdleCap;
    return testing_support::runScene(options, script);
  }
  static bool has(const json& o, const std::string& type) {
    for (const auto& c : o["components"])
      if (c["type"] == type) return true;
    return false;
  }
};

TEST_P(FingersSoak, EveryPropEndsAtRestWithNoSpotHoldingTwo) {
  const Soak& soak = GetParam();
  const std::string scene = testing_support::roomWithoutWaysOut(
      std::string("assets/scenes/") + soak.room + ".json",
      ::testing::TempDir() + "playrooms_fingers_" + std::to_string(::getpid()) + "_" + soak.room + ".json");
  int items = 0;
  const json start = play(scene, "", 0.1);
  // The children aim at the props more often than not: where each one's box is on the screen as
  // the room opens (72 pixels a unit around the camera).
  std::vector<std::pair<float, float>> props;
  const float cameraX = start["camera"]["position"][0].get<float>();
  for (const auto& o : start["objects"]) {
    if (!has(o, "Interactable")) continue;
    ++items;
    float offsetY = 0;
    for (const auto& c : o["components"])
      if (c["type"] == "BoxCollider") offsetY = c["offset"][1].get<float>() * o["localScale"][1].get<float>();
    props.emplace_back(640 + (o["position"][0].get<float>() - cameraX) * 72, 360 + (o["position"][1].get<float>() + offsetY) * 72);
  }

  auto touches = testing_support::randomFingerTouches(31 + static_cast<uint32_t>(soak.fingers), 40, soak.fingers, 0.1, props);
  json dump = play(scene, touches.script, touches.end + 0.1);
  std::remove(scene.c_str());

  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
  int pickUps = 0;
  for (const auto& a : dump["audio"])
    pickUps += a["clip"].is_string() && a["clip"].get<std::string>().find("pickup") != std::string::npos;
  EXPECT_GT(pickUps, 10) << "the children's play should reach the props";
  EXPECT_GT(dump["time"].get<double>(), touches.end);
  const json& mover = dump["statics"]["ItemMover"];
  EXPECT_EQ(mover["stop"], false) << "the child can pick things up again";
  EXPECT_EQ(mover["selectedItem"], nullptr);
  EXPECT_EQ(mover["holds"], json::array()) << "nothing left held";
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  EXPECT_EQ(dump["pending"]["tweens"], 0);

  std::map<std::string, int> onPoint;
  int count = 0;
  for (const auto& o : dump["objects"]) {
    if (!has(o, "Interactable")) continue;
    ++count;
    EXPECT_TRUE(o["parent"].is_string()) << o["path"] << " rests on nothing";
    for (const auto& c : o["components"])
      if (c["type"] == "SpriteView") EXPECT_NE(c["sortingLayerName"], "Drag_Layer") << o["path"] << " left on the drag layer";
    if (o["parent"].is_string() && o["parent"].get<std::string>().find("/Point") != std::string::npos)
      ++onPoint[o["parent"].get<std::string>()];
  }
  EXPECT_EQ(count, items) << "a prop was lost";
  for (const std::string& item : testing_support::itemsInTheAir(dump)) ADD_FAILURE() << item << " rests in the air";
  for (const auto& [point, n] : onPoint) EXPECT_LE(n, 1) << point << " holds " << n << " items";
}

INSTANTIATE_TEST_SUITE_P(Playrooms, FingersSoak, ::testing::ValuesIn(kSoaks), soakName);

// Two fingers on two of the bathroom's props: the dump names what each one holds.
TEST(Fingers, TheDumpShowsWhatEachFingerHolds) {
  HeadlessOptions options;
  options.start = 3;
  options.seconds = 2.2;
  json dump = testing_support::runScene(options,
                                        "1.8 down world -3.2 -3.8\n"
                                        "1.9 finger 1 down world 0.9 -3.2\n"
                                        "2.0 move world -2 -2\n");
  const json& holds = dump["statics"]["ItemMover"]["holds"];
  ASSERT_EQ(holds.size(), 2u) << holds;
  EXPECT_EQ(holds[0]["finger"], 0);
  EXPECT_EQ(holds[0]["item"], "/BabyDuck");
  EXPECT_EQ(holds[1]["finger"], 1);
  EXPECT_EQ(holds[1]["item"], "/SmallSoap");
  EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], "/BabyDuck") << "the first finger's";
}

}  // namespace
}  // namespace playrooms
