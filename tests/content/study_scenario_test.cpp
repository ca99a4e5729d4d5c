// The study, played through the headless runner with scripted touches, as a child would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "support/random_touches.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

class StudyScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes(TypeRegistry::global());
  }

  // Runs the study with `script` as input for `seconds` and returns the dump.
  json play(const std::string& script, double seconds = 3.0) {
    std::string path = ::testing::TempDir() + "study_input.txt";
    std::ofstream(path) << script;
    HeadlessOptions options;
    options.start = 8;
    options.input = path;
    options.seconds = seconds;
    options.dump = "-";
    options.quiet = true;
    std::ostringstream out, err;
    int code = runHeadless(options, out, err);
    EXPECT_EQ(code, 0) << err.str();
    return json::parse(out.str());
  }

  static const json& object(const json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
      if (o["name"] == name) return o;
    static const json none;
    ADD_FAILURE() << "no object named " << name;
    return none;
  }
  static float x(const json& o) { return o["position"][0].get<float>(); }
  static float y(const json& o) { return o["position"][1].get<float>(); }

  // A drag in world units: down, a few moves, up.
  static std::string drag(double t, float fx, float fy, float tx, float ty) {
    std::ostringstream s;
    s << t << " down world " << fx << " " << fy << "\n";
    for (int i = 1; i <= 5; ++i)
      s << t + 0.05 * i << " move world " << fx + (tx - fx) * i / 5 << " " << fy + (ty - fy) * i / 5 << "\n";
    s << t + 0.3 << " up\n";
    return s.str();
  }

  // Two drops onto the rug that once went wrong: the car let go above it and grabbed while it is
  // being lowered (which must take nothing), the ball let go on it.
  static std::string rugDrops() {
    std::ostringstream s;
    s << drag(0.2, -1.8f, -3.7f, -4.0f, 1.0f);
    // Held past the end of the lowering and carried off to the floor.
    s << "0.75 down world -4 -1.6\n0.9 move world -2.5 -1.8\n1.1 move world -1 -2\n1.3 move world 0.5 -2.3\n1.4 up\n";
    s << drag(1.6, 4.6f, -3.45f, -2.0f, -3.15f);
    return s.str();
  }

  // The room at rest after play: no error logged, pick-up free, and every prop resting where a
  // prop can rest (on an area or one of its points at its own size, on a floor, or where it
  // began), drawn as props at rest are, one prop to a point.
  static void expectEveryPropAtRest(const json& dump) {
    for (const auto& line : dump["log"]) EXPECT_EQ(line["level"], "info") << line["text"];
    EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
    EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
    EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);

    std::set<std::string> areas, points, floors;
    for (const auto& o : dump["objects"]) {
      for (const auto& c : o["components"]) {
        if (c["type"] != "PlacingObjectData") continue;
        areas.insert(o["path"].get<std::string>());
        for (const auto& p : c["arrayOfPoints"]) points.insert(p.get<std::string>());
      }
      if (o["tag"] == "Ground" && o["parent"].is_string()) floors.insert(o["parent"].get<std::string>());
    }
    auto near = [](const json& a, const json& b) {
      for (int i = 0; i < 3; ++i)
        if (std::abs(a[i].get<float>() - b[i].get<float>()) > 1e-3f) return false;
      return true;
    };
    std::map<std::string, int> heldByPoint;
    for (const auto& o : dump["objects"]) {
      const json* prop = nullptr;
      for (const auto& c : o["components"])
        if (c["type"] == "Interactable") prop = &c;
      if (!prop) continue;
      SCOPED_TRACE(o["path"].get<std::string>());
      for (const auto& c : o["components"]) {
        if (c["type"] == "SpriteView") {
          EXPECT_EQ(c["sortingLayerName"], "Default") << "left on the drag layer";
        }
      }
      std::string parent = o["parent"].is_string() ? o["parent"].get<std::string>() : "";
      if (points.count(parent)) ++heldByPoint[parent];
      bool onArea = (*prop)["ChildOfPAO"] == true && (areas.count(parent) || points.count(parent));
      bool onFloor = (*prop)["ChildOfPAO"] == false && floors.count(parent);
      bool atStart = (*prop)["initParent"] == o["parent"] && near((*prop)["originalPosition"], o["localPosition"]);
      EXPECT_TRUE(onArea || onFloor || atStart) << "resting on " << parent;
      if (onArea) {
        EXPECT_TRUE(near((*prop)["originalScale"], o["localScale"])) << "not at its own size on the area";
      }
    }
    for (const auto& [point, count] : heldByPoint) EXPECT_LE(count, 1) << point << " holds more than one prop";
  }
};

TEST_F(StudyScenario, TheSceneStartsCalmWithEveryPropInPlace) {
  json dump = play("", 0.5);
  EXPECT_EQ(dump["scene"]["buildIndex"], 8);
  EXPECT_EQ(object(dump, "Mug")["parent"], "/Study/Desk/DeskTop/Point[1]");
  EXPECT_EQ(object(dump, "Hat")["parent"], "/Study/Hook/HookSpot/Point");
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST_F(StudyScenario, AMugCarriedToTheShelfRestsOnItsFreePoint) {
  json dump = play(drag(0.2, 1.5, 0.3, -8.6, 0.4));
  const json& mug = object(dump, "Mug");
  EXPECT_EQ(mug["parent"], "/Study/Bookshelf/MiddleBoard/Point[1]");
  EXPECT_NEAR(x(mug), -8.8, 1e-3);
  EXPECT_NEAR(y(mug), -0.1, 1e-3);
  // Heard as it landed.
  bool placedSound = false;
  for (const auto& a : dump["audio"])
    if (a["clip"].get<std::string>().find("place_plink") != std::string::npos) placedSound = true;
  EXPECT_TRUE(placedSound);
}

TEST_F(StudyScenario, ABallDroppedOnTheFullDeskFallsToTheFloorBelow) {
  json dump = play(drag(0.2, 4.6, -3.5, 1.8, 0.6));
  const json& ball = object(dump, "Ball");
  EXPECT_EQ(ball["parent"], "/Study/Floor");
  EXPECT_NEAR(y(ball), -2.3, 1e-3);
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

TEST_F(StudyScenario, TheHatOnTheRugStaysWhereItWasDropped) {
  json dump = play(drag(0.2, 6.6, 1.6, -3.0, -3.4));
  const json& hat = object(dump, "Hat");
  EXPECT_EQ(hat["parent"], "/Study/Rug");
  EXPECT_NEAR(x(hat), -3.0, 1e-3);
  EXPECT_NEAR(y(hat), -3.85, 1e-3) << "held by the brim where the finger took it";
}

TEST_F(StudyScenario, PanningShowsTheToyBoxWhichSendsAToyBackWhereItBegan) {
  // Pan right by dragging the wall to the left, then drop the blocks into the toy box. The pan
  // waits for the character bar's silent close at scene start: the room does not pan while the
  // bar moves, for its first 0.8 s.
  std::string script = "1.0 down 1200 600\n1.1 move 900 600\n1.2 move 500 600\n1.3 move 100 600\n1.4 up\n";
  json panned = play(script, 1.8);
  float cameraX = panned["camera"]["position"][0].get<float>();
  EXPECT_NEAR(cameraX, 14 - 5 * 1280.0f / 720, 1e-3) << "stopped at the background's edge";

  script += drag(1.8, 7.6, -2.5, 11.6, -1.6);
  json dump = play(script, 3.8);
  const json& blocks = object(dump, "Blocks");
  EXPECT_NEAR(x(blocks), 7.6, 1e-3);
  EXPECT_NEAR(y(blocks), -3.0, 1e-3);
  EXPECT_NEAR(blocks["localScale"][0].get<float>(), 1, 1e-3);
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

TEST_F(StudyScenario, TheTeddyLetGoHighOnTheWallFallsToTheFloor) {
  json dump = play(drag(0.2, -5.2, -2.0, -0.5, 3.0));
  const json& teddy = object(dump, "Teddy");
  EXPECT_NEAR(y(teddy), -2.3, 1e-3);
  EXPECT_NEAR(x(teddy), -0.5, 1e-3);
}

TEST_F(StudyScenario, PropsDroppedOnTheRugOrLoweredOntoItRestThereAsPropsAtRest) {
  json dump = play(rugDrops(), 3.0);
  EXPECT_EQ(object(dump, "Car")["parent"], "/Study/Rug") << "the grab mid-way took nothing";
  EXPECT_NEAR(y(object(dump, "Car")), -3.7, 1e-3);
  EXPECT_EQ(object(dump, "Ball")["parent"], "/Study/Rug");
  expectEveryPropAtRest(dump);
}

// A soak: the rug drops, then a minute of random touches, drags, cancels and flicks.
TEST_F(StudyScenario, AMinuteOfRandomTouchesLeavesEveryPropAtRest) {
  std::ostringstream script;
  script << rugDrops();
  testing_support::RandomTouches touches = testing_support::randomTouches(2024, 62, 2.5);
  script << touches.script;
  expectEveryPropAtRest(play(script.str(), touches.end + 2.0));
}

}  // namespace
}  // namespace playrooms
