// An ad that appears while the child drags a prop in the study: the prop is let go, the ad takes
// every touch until it is closed, and afterwards the room plays as before.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "platform/ads/simulated_ads_service.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/scene_start.h"

namespace playrooms::test {
namespace {

using json = nlohmann::json;

std::shared_ptr<InterstitialAd> g_ad;

// Shows the loaded interstitial once the run's clock reaches 1 s.
class ShowAdAtOneSecond : public Behaviour {
 public:
  void update() override {
    if (shown_ || object().world().time().realtime < 1.0 || !g_ad->isLoaded()) return;
    shown_ = true;
    g_ad->show();
  }

 private:
  bool shown_ = false;
};

std::string studyWithAnAd(World& world) {
  std::string error = loadStartSceneIndex(world, 8);
  if (!error.empty()) return error;
  auto& ads = world.system<SimulatedAdsService>();
  ads.initialize([&ads] {
    g_ad = ads.createInterstitial("test/interstitial");
    AdRequest request;
    g_ad->loadAd(request);
  });
  world.createObject("Ad Timer").addComponent<ShowAdAtOneSecond>();
  return {};
}

const json& named(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return o;
  static const json none;
  ADD_FAILURE() << "no object named " << name;
  return none;
}

TEST(AdsOverRoom, APropCarriedWhenAnAdAppearsIsLetGoAndTheRoomPlaysOnAfterIt) {
  registerAllTypes(TypeRegistry::global());
  // The mug is picked up at 0.8 s and carried; the ad comes at 1 s. Touches on the ad move
  // nothing; the close button (top right) ends it; then the ball is carried to the rug.
  std::string script =
      "0.8 down world 1.5 0.3\n0.9 move world 0.5 0.3\n1.1 move world -1 0.3\n1.2 move world -3 0.3\n1.3 up\n"
      "1.6 down world 4.6 -3.5\n1.7 move world 0 -3\n1.8 up\n"
      "2.0 down 1208 648\n2.1 up\n"
      "3.0 down world 4.6 -3.5\n3.1 move world 3 -3.3\n3.2 move world 1.8 -3.2\n3.3 up\n";
  std::string path = ::testing::TempDir() + "ads_over_room.txt";
  std::ofstream(path) << script;
  auto options = parseHeadlessArgs({"--scene", "unused.json", "--input", path, "--seconds", "5", "--quiet", "--dump", "-"});
  std::ostringstream out, err;
  ASSERT_EQ(runHeadless(options, out, err, studyWithAnAd), 0) << err.str();
  g_ad.reset();
  json dump = json::parse(out.str());

  std::vector<std::string> calls;
  for (const auto& c : dump["services"]["calls"]) calls.push_back(c["call"]);
  ASSERT_NE(std::find(calls.begin(), calls.end(), "show"), calls.end());
  ASSERT_NE(std::find(calls.begin(), calls.end(), "closed"), calls.end());
  EXPECT_TRUE(dump["services"]["state"]["ads"]["onScreen"].is_null());

  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false) << "nothing is left held";
  const json& mug = named(dump, "Mug");
  EXPECT_GT(mug["position"][0].get<float>(), -2.0f) << "the mug went no further once the ad covered it";
  const json& ball = named(dump, "Ball");
  EXPECT_LT(ball["position"][0].get<float>(), 2.5f) << "after the ad the ball is carried as before";
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

}  // namespace
}  // namespace playrooms::test
