// Touch actions bound in a scene file, played through the headless runner as the game runs them,
// and the validator's word on bindings that could never run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "platform/scene/validator.h"
#include "support/random_touches.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

// The path is relative, so the tests must run from the directory that contains `tests`.
const char* kRoom = "tests/input/fixtures/tap_room.json";

// Runs the fixture room with `script` as its input for `seconds` and returns the final state as
// JSON. A failed run is recorded but does not stop here, so the parse at the end may throw as well
// if no dump was written.
json play(const std::string& script, double seconds) {
  registerAllTypes(TypeRegistry::global());
  std::string input = ::testing::TempDir() + "tap_room_input.txt";
  // The stream is a temporary that closes at the end of this statement, so the script is
  // completely on disk before the runner opens it.
  std::ofstream(input) << script;
  HeadlessOptions options;
  options.scene = std::filesystem::absolute(kRoom).string();
  options.input = input;
  options.seconds = seconds;
  // The dump goes to `out`, which is later parsed as one JSON document, so no other text may be
  // mixed into it.
  options.dump = "-";
  options.quiet = true;
  std::ostringstream out, err;
  EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
  return json::parse(out.str());
}

// Reads the object's own switch, not whether its parents are on. A missing path records a failure
// besides returning false, so an expectation of false cannot pass on a misspelled path.
bool shown(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o["activeSelf"].get<bool>();
  ADD_FAILURE() << "no " << path;
  return false;
}

TEST(TapRoom, ADrumSoundsWhenPressedAndADuckSquashesWhileHeld) {
  // The duck's press at 0.5 has no release, so a run that ends at 1.0 is dumped with the finger
  // still down.
  const std::string drumThenDuck = "0.2 down world -3 -1\n0.3 up\n0.5 down world 3 -1\n";
  json held = play(drumThenDuck, 1.0);
  std::vector<std::string> plays;
  for (const auto& a : held["audio"])
    if (a["action"] == "play") plays.push_back(a["channel"].get<std::string>());
  // Comparing whole lists also checks the order, and that each of the two sounded exactly once.
  EXPECT_EQ(plays, (std::vector<std::string>{"/Drum", "/Duck"}));
  EXPECT_TRUE(shown(held, "/Duck/Squashed"));
  EXPECT_FALSE(shown(held, "/Duck/Plain"));

  // This is a new run from the start, not a continuation. It adds a release at 1.0 and goes on to
  // 1.2, which leaves time for the release to take effect before the dump.
  json released = play(drumThenDuck + "1.0 up\n", 1.2);
  EXPECT_FALSE(shown(released, "/Duck/Squashed"));
  EXPECT_TRUE(shown(released, "/Duck/Plain"));
  for (const auto& line : released["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
}

TEST(TapRoom, RandomPlayLeavesNothingPressedAndTheDuckUnsquashed) {
  // Fixed seeds make a failing sequence repeatable, and the trace names the seed.
  for (uint32_t seed : {11u, 4242u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto touches = testing_support::randomTouches(seed, 40);
    // The extra 0.2 seconds lets the last touch be handled before the state is judged.
    json dump = play(touches.script, touches.end + 0.2);
    for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
    for (const auto& o : dump["objects"]) {
      if (o["path"] != "/Main Camera") continue;
      for (const auto& c : o["components"]) {
        if (c["type"] != "TouchController") continue;
        EXPECT_EQ(c["SelectedItem"], nullptr);
      }
    }
    EXPECT_TRUE(shown(dump, "/Duck/Plain"));
    EXPECT_FALSE(shown(dump, "/Duck/Squashed"));
  }
}

TEST(TapRoom, TheValidatorNamesBindingsThatCouldNeverRun) {
  registerAllTypes(TypeRegistry::global());
  std::ifstream in(kRoom);
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments keep exceptions on and let the fixture contain comments, which plain
  // JSON does not allow.
  json scene = json::parse(text.str(), nullptr, true, true);
  auto& objects = scene["objects"];
  // Works by position: the camera must stay the first object in the fixture.
  objects.erase(objects.begin());  // no camera, so no TouchController
  for (auto& o : objects)
    if (o["name"] == "Drum") {
      // Also by position: the handler must stay the drum's fourth component, or the keys below
      // land on another type.
      auto& handler = o["components"][3];
      // Play is an operation the channel has, so this binding is wrong only because dragging is
      // off. The release binding below is wrong only in its operation name.
      handler["OnMouseDrag"] = json::array({{{"target", "/Drum"}, {"component", "AudioChannel"}, {"operation", "Play"}}});
      handler["OnMouseUp"] = json::array({{{"target", "/Drum"}, {"component", "AudioChannel"}, {"operation", "Ring"}}});
    }
  std::string path = ::testing::TempDir() + "tap_room_broken.json";
  std::ofstream(path) << scene.dump(1);
  std::ostringstream report;
  EXPECT_GT(validateFiles({path}, report), 0);
  const std::string r = report.str();
  EXPECT_NE(r.find("/Drum: ActionHandler.OnMouseDrag: has calls but isDragable is off"), std::string::npos) << r;
  EXPECT_NE(r.find("AudioChannel has no operation \"Ring\""), std::string::npos) << r;
  EXPECT_NE(r.find("needs a TouchController in the scene"), std::string::npos) << r;

  // The unedited room must pass, which ties the problems above to the edits made here.
  std::ostringstream clean;
  EXPECT_EQ(validateFiles({std::filesystem::absolute(kRoom).string()}, clean), 0) << clean.str();
}

}  // namespace
}  // namespace playrooms
