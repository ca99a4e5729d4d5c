// The garden fixture scene played through the headless runner as a child would: dig the bed,
// sow a seed, close the hole, fill the can at the tap and hold it over the bed until the flower
// has grown. The scene file is wired as docs/activities.md describes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "support/scene_runs.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

const char* kScene = "tests/activities/fixtures/garden_bed.json";

// Touches in world units, as the headless input script takes them.
const char* kGrowAFlower = R"(
0.3 down world -6 -3.2
0.4 move world -3 -3
0.5 move world 0 -2.4
0.6 up
4.5 down world -3.5 -3.2
4.6 move world -1.5 -2.8
4.7 move world 0 -2.4
4.8 up
13.0 down world 0.8 -3.9
13.1 move world 0.4 -3
13.2 move world 0 -2.4
13.3 up
16.0 down world 3.5 -3.2
16.1 move world 5 -2.8
16.2 move world 7 -2.4
16.3 up
17.0 down world 7 0.5
17.05 up
25.0 down world 7 -2.2
25.2 move world 3 -2
25.4 move world -0.5 -2
34.0 up
)";

json play(double seconds) {
  HeadlessOptions options;
  options.scene = std::filesystem::absolute(kScene).string();
  options.seconds = seconds;
  return testing_support::runScene(options, kGrowAFlower);
}

using testing_support::byPath;
using testing_support::component;

TEST(GardenScene, AChildGrowsAFlowerFromSeedToBloom) {
  json sown = play(12.5);
  auto o = byPath(sown);
  const json& bed = component(o["/Bed"], "MudDigging");
  EXPECT_TRUE(bed["isDigged"].get<bool>() && bed["isSeeded"].get<bool>());
  EXPECT_FALSE(bed["isReady"].get<bool>());
  EXPECT_EQ(component(o["/Bed/Flower"], "SpriteView")["sprite"], "assets/sprites/sample/sun.svg") << "bag 1's flower";
  EXPECT_TRUE(o["/Bed/Hole"]["activeSelf"].get<bool>());

  json grown = play(36);
  o = byPath(grown);
  EXPECT_TRUE(component(o["/Bed"], "MudDigging")["isReady"].get<bool>());
  EXPECT_TRUE(o["/Bed/Closed"]["activeSelf"].get<bool>());
  EXPECT_GE(o["/Bed/Flower"]["localScale"][0].get<float>(), 1.0f) << o["/Bed/Flower"]["localScale"];
  EXPECT_LT(o["/Bed/Flower"]["localScale"][0].get<float>(), 1.01f) << "it stops growing once grown";
  EXPECT_TRUE(component(o["/TapCorner"], "WaterCanFill")["isTurned"].get<bool>());
  EXPECT_GT(o["/TapCorner/Splash"]["localScale"][0].get<float>(), 0.5f) << "the tap ran on with the can away";
  EXPECT_EQ(grown["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(grown["statics"]["CameraController"]["stop"], false);
  for (const auto& line : grown["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

}  // namespace
}  // namespace playrooms
