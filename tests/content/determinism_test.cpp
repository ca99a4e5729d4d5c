// The same scene, input and seed give the same dump, byte for byte: run twice in one process
// after a minute of random touches, and a drop followed until the room is at rest.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "support/random_touches.h"
#include "support/after_cover.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

struct StudyRun {
  int code = -1;
  std::string dump, err;
};

StudyRun runStudy(const std::string& script, std::vector<std::string> extra = {}) {
  registerAllTypes(TypeRegistry::global());
  std::string path = ::testing::TempDir() + "determinism_input.txt";
  std::ofstream(path) << testing_support::afterCover(script);  // after the room's opening cover
  std::vector<std::string> args{"--headless", "--start", "8", "--input", path, "--dump", "-", "--quiet"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  StudyRun r;
  r.code = runHeadless(parseHeadlessArgs(args), out, err);
  r.dump = out.str();
  r.err = err.str();
  return r;
}

const json& named(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return o;
  static const json none;
  ADD_FAILURE() << "no object named " << name;
  return none;
}

TEST(Determinism, AMinuteOfRandomTouchesGivesTheSameDumpTwice) {
  for (uint32_t seed : {7u, 2024u}) {
    SCOPED_TRACE(seed);
    auto touches = testing_support::randomTouches(seed, 60);
    StudyRun first = runStudy(touches.script, {"--seed", "11", "--until-idle"});
    StudyRun second = runStudy(touches.script, {"--seed", "11", "--until-idle"});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(first.dump == second.dump) << "the dumps differ";
    // Not two empty runs: the minute was played and things were picked up and heard.
    json d = json::parse(first.dump);
    EXPECT_GT(d["time"].get<double>(), touches.end);
    EXPECT_FALSE(d["audio"].empty());
    EXPECT_EQ(d["pending"], json({{"tweens", 0}, {"sequences", 0}, {"delayedActions", 0}}));
  }
}

TEST(Determinism, UntilIdleFollowsADropToItsEnd) {
  // The mug carried to the bookshelf and let go in the script's last event.
  std::ostringstream script;
  script << "0.2 down world 1.5 0.3\n";
  for (int i = 1; i <= 5; ++i) script << 0.2 + 0.05 * i << " move world " << 1.5 - 2.02 * i << " " << 0.3 + 0.02 * i << "\n";
  script << "0.5 up\n";

  // The run cut off mid-drop goes first: its world leaves nothing behind for the next session.
  StudyRun cut = runStudy(script.str());
  StudyRun settled = runStudy(script.str(), {"--until-idle"});
  ASSERT_EQ(cut.code, 0) << cut.err;
  ASSERT_EQ(settled.code, 0) << settled.err;
  json a = json::parse(cut.dump), b = json::parse(settled.dump);
  EXPECT_FALSE(a["pending"] == json({{"tweens", 0}, {"sequences", 0}, {"delayedActions", 0}}))
      << "one frame after the last event the drop is still under way";
  EXPECT_EQ(b["pending"], json({{"tweens", 0}, {"sequences", 0}, {"delayedActions", 0}}));
  const json& mug = named(b, "Mug");
  EXPECT_EQ(mug["parent"], "/Study/Bookshelf/MiddleBoard/Point[1]");
  EXPECT_NEAR(mug["position"][0].get<double>(), -8.8, 1e-3);
  EXPECT_EQ(b["statics"]["ItemMover"]["stop"], false) << "the next pick-up may start";
  // The mug is the same object before and after it moved: its id did not change.
  EXPECT_EQ(named(a, "Mug")["id"], mug["id"]);
  EXPECT_NE(named(a, "Mug")["position"], mug["position"]);
}

}  // namespace
}  // namespace playrooms
