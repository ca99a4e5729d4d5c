// The stand-ins' behaviour chosen for a headless run, from the command line or the input script,
// and what the dump's services section shows of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "ads/mob_ads_network.h"
#include "platform/core/type_registry.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"

namespace playrooms::test {
namespace {

using json = nlohmann::json;

// A camera and an ad manager whose policy was accepted, started at once as a consent screen would.
std::string adsScene(World& world) {
  world.createObject("Main Camera").addComponent<Camera>();
  // InitializeAds asks nothing of the service while this key is unset, so it is written first.
  // ConsentSet stays unwritten, since these runs look at start-up and loading, not at what a
  // request carries.
  Prefs::global().setInt("PolicyOff", 100);
  auto& m = world.createObject("MobAdsNetwork").addComponent<MobAdsNetwork>();
  m.InterstitialIds = {"inter-a"};
  m.PackageName = "org.example.playrooms";
  // Called while the scene is built, before the first frame, so a run that is online records
  // initialize at real time 0.
  m.InitializeAds();
  return {};
}

// What one run leaves behind. The dump stays null when the run wrote nothing, and calls() indexes
// it through a const reference, which json does not check for missing keys, so a test asserts the
// exit code before asking for calls.
struct RunResult {
  json dump;
  std::string errors;
  int code = 0;
  std::vector<json> calls(const std::string& call) const {
    std::vector<json> out;
    for (const json& c : dump["services"]["calls"])
      if (c["service"] == "ads" && c["call"] == call) out.push_back(c);
    return out;
  }
};

RunResult run(std::vector<std::string> args, const std::string& script = {}) {
  std::string path;
  if (!script.empty()) {
    // The process id keeps test processes that run side by side from overwriting each other's
    // script.
    path = (std::filesystem::temp_directory_path() / ("ads_script_" + std::to_string(::getpid()) + ".txt")).string();
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the run reads it.
    std::ofstream(path) << script;
    args.insert(args.end(), {"--input", path});
  }
  // The scene name is a filler: adsScene, handed to runHeadless below, builds the world. The dump
  // goes to the output stream, which is parsed afterwards.
  args.insert(args.begin(), {"--scene", "unused.json", "--quiet", "--dump", "-"});
  registerAllTypes(TypeRegistry::global());  // the manager's statics in the dump
  std::ostringstream out, err;
  RunResult r;
  r.code = runHeadless(parseHeadlessArgs(args), out, err, adsScene);
  r.errors = err.str();
  // Parsing empty text would throw, and a run that ends in a usage error must still return its
  // code and message.
  if (!out.str().empty()) r.dump = json::parse(out.str());
  if (!path.empty()) std::filesystem::remove(path);
  return r;
}

TEST(AdsHeadless, TheRunChoosesTheStandInsBehaviour) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    double startedAt;      // real time of the initialize call, -1: none
    bool ready;
    const char* failure;   // the message of every failed load, or nullptr
    double loadedBy;       // an interstitial is loaded by the end of the run
  };
  // Coming online at 7 s starts the ads at 10 s, not 7: the manager tries at 0 and then every 5 s,
  // the try at 5 s is still offline and the next falls at 10 s. The 11 s run leaves one second for
  // the load. Going offline at 0.1 s is too late to stop a start asked for at 0, so only the load
  // fails.
  const Case cases[] = {
      {"online", {"--seconds", "2"}, "", 0, true, nullptr, true},
      {"offline, online at 7 s", {"--ads", "offline", "--online-at", "7", "--seconds", "11"}, "", 10, true, nullptr, true},
      {"the same from the script", {"--seconds", "11"}, "0 network offline\n7 network wifi\n", 10, true, nullptr, true},
      {"no fill", {"--ads", "nofill", "--seconds", "2"}, "", 0, true, "No fill", false},
      {"slow", {"--ads", "slow", "--seconds", "3"}, "", 0, true, nullptr, false},
      {"stuck", {"--ads", "stuck", "--seconds", "3"}, "", 0, false, nullptr, false},
      {"going offline", {"--offline-at", "0.1", "--seconds", "2"}, "", 0, true, "Network error", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = run(c.args, c.script);
    ASSERT_EQ(r.code, 0) << r.errors;
    auto init = r.calls("initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_NEAR(init[0]["realtime"].get<double>(), c.startedAt, 0.02);
    EXPECT_EQ(r.calls("ready").size(), c.ready ? 1u : 0u);
    EXPECT_EQ(r.dump["services"]["state"]["ads"]["started"], c.ready);
    // In a case without a failure the expected text is one no load gives, so a failed load there
    // breaks the check.
    for (const json& f : r.calls("failedToLoad")) EXPECT_EQ(f["message"].get<std::string>(), c.failure ? c.failure : "(none)");
    // The loop above passes when there are no failed loads at all, so a case that expects one
    // needs this check too.
    if (c.failure) {
      EXPECT_FALSE(r.calls("failedToLoad").empty());
    }
    // The interstitial may be no object at all, so that is tested before its field is read. The
    // cases fill loadedBy with true or false, which become 1 and 0, hence the comparison with
    // zero.
    EXPECT_EQ(r.dump["statics"]["MobAdsNetwork"]["interstitial"].is_object() &&
                  r.dump["statics"]["MobAdsNetwork"]["interstitial"]["loaded"] == true,
              c.loadedBy > 0);
  }
}

TEST(AdsHeadless, BadChoicesAreUsageErrors) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--ads", "sometimes"}, {"--online-at", "-1"}, {"--offline-at", "x"}}) {
    // With two arguments put in front, args[2] is the option under test, such as --ads, and names
    // the failing case.
    args.insert(args.begin(), {"--scene", "s.json"});
    EXPECT_THROW(parseHeadlessArgs(args), UsageError) << args[2];
  }
  // A bad script line ends the run with an exit code and the line's number, where a bad argument
  // throws.
  for (const char* line : {"0 network sometimes\n", "0 ads\n", "0 ads fast\n"}) {
    RunResult r = run({}, line);
    EXPECT_EQ(r.code, kExitUsage) << line;
    EXPECT_NE(r.errors.find("line 1"), std::string::npos) << r.errors;
  }
}

TEST(AdsHeadless, TheManagerOfTheFirstSceneOutlivesSceneLoadsAndTheNextCopyGoes) {
  registerAllTypes(TypeRegistry::global());
  World world;
  SceneManager& scenes = world.system<SceneManager>();
  ASSERT_TRUE(scenes.loadSceneFile("scenes/ads_panel.json"));
  world.frame(1.0f / 60);
  MobAdsNetwork* first = MobAdsNetwork::Instance(world);
  ASSERT_NE(first, nullptr);
  // A copy that stayed would raise the count to 2 and then 3, which comparing the instance alone
  // would not show.
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(scenes.loadSceneFile("scenes/ads_panel.json"));
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(MobAdsNetwork::Instance(world), first);
    EXPECT_EQ(world.findComponents<MobAdsNetwork>(true).size(), 1u);
  }
}

}  // namespace
}  // namespace playrooms::test
