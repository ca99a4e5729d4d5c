// The study's window and desk lamp, played through the headless runner as a child would.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "support/after_cover.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

json playStudy(const std::string& script, double seconds) {
  registerAllTypes(TypeRegistry::global());
  std::string path = ::testing::TempDir() + "study_furniture_input.txt";
  std::ofstream(path) << testing_support::afterCover(script);  // after the room's opening cover
  HeadlessOptions options;
  options.start = 8;
  options.input = path;
  options.seconds = seconds + testing_support::kCoverSeconds;
  options.dump = "-";
  options.quiet = true;
  std::ostringstream out, err;
  EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
  return json::parse(out.str());
}

const json& byPath(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o;
  static const json none;
  ADD_FAILURE() << "no object at " << path;
  return none;
}

bool shown(const json& dump, const std::string& path) { return byPath(dump, path)["activeSelf"].get<bool>(); }

// Pans the room right by dragging the floor to the left, so the window is in view. It waits for
// the character bar's silent close at scene start: the room does not pan while the bar moves,
// for its first 0.8 s.
const char* const kPanToWindow =
    "0.9 down world 6 -4.5\n0.95 move world 4 -4.5\n1.0 move world 2 -4.5\n1.05 move world 0 -4.5\n"
    "1.1 move world -2 -4.5\n1.15 up\n";

TEST(StudyFurniture, TheShuttersFoldBackForGoodAndGiveTheTouchBack) {
  std::string script = kPanToWindow;
  script += "1.4 down world 10.2 1.6\n2.0 up\n2.3 down world 10.2 1.6\n2.4 up\n";
  json dump = playStudy(script, 2.8);
  EXPECT_GT(dump["camera"]["position"][0].get<float>(), 1.4f) << "panned so that the window is in view";
  EXPECT_FALSE(shown(dump, "/Study/Window/Shutters"));
  EXPECT_TRUE(shown(dump, "/Study/Window/ShuttersOpen")) << "a second tap does not close the window";
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  int opens = 0;
  for (const auto& a : dump["audio"]) opens += a["clip"] == "assets/sounds/door_cupboard.sound.json";
  EXPECT_EQ(opens, 1);
  for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
}

TEST(StudyFurniture, TheDeskLampLightsAndGoesOutWithAClick) {
  const std::string lamp = "/Study/Desk/DeskTop/Point/Lamp";
  json on = playStudy("0.2 down world 0.1 0.9\n0.3 up\n", 0.5);
  EXPECT_TRUE(shown(on, lamp + "/On"));
  EXPECT_TRUE(shown(on, lamp + "/Glow"));
  json off = playStudy("0.2 down world 0.1 0.9\n0.3 up\n0.5 down world 0.3 0.5\n0.6 up\n", 0.8);
  EXPECT_FALSE(shown(off, lamp + "/On"));
  int clicks = 0;
  for (const auto& a : off["audio"]) clicks += a["clip"] == "assets/sounds/lamp_click.sound.json";
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(off["statics"]["CameraController"]["stop"], false);
  EXPECT_EQ(byPath(off, lamp)["parent"], "/Study/Desk/DeskTop/Point") << "the lamp stays on its desk";
}

}  // namespace
}  // namespace playrooms
