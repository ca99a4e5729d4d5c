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
#include "support/after_cover.h"
#include "support/at_rest.h"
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
    // Times count from the moment the room's opening cover has gone.
    std::ofstream(path) << testing_support::afterCover(script);
    HeadlessOptions options;
    options.start = 8;
    options.input = path;
    options.seconds = seconds + testing_support::kCoverSeconds;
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
  static const json& at(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return o;
    static const json none;
    ADD_FAILURE() << "no object at " << path;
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
    for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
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

  // Every character on a standing point of the bar, or at rest in the room at its size in the
  // room, above the bar's line; nothing left on the drag layer.
  static void expectEveryCharacterAtRest(const json& dump) {
    int characters = 0;
    for (const auto& o : dump["objects"]) {
      for (const auto& c : o["components"]) {
        if (c["type"] == "SpriteView") {
          EXPECT_NE(c["sortingLayerName"], "Drag_Layer") << o["path"];
        }
        if (c["type"] != "CharacterManager") continue;
        ++characters;
        SCOPED_TRACE(o["path"].get<std::string>());
        std::string parent = o["parent"].is_string() ? o["parent"].get<std::string>() : "";
        bool onBar = parent.rfind("/Main Camera/CharacterBar/Point", 0) == 0;
        EXPECT_EQ(c["isInCharacterBar"].get<bool>(), onBar);
        if (onBar) continue;
        EXPECT_EQ(parent.rfind("/Study/", 0), 0u) << "rests in the room, not on " << parent;
        EXPECT_GT(y(o), -5.14f);
        EXPECT_NEAR(o["localScale"][0].get<float>(), 0.7f, 1e-3) << "at its size in the room";
      }
    }
    EXPECT_EQ(characters, 2);
  }

  // The character bar's round button, at the bottom left of the screen.
  static std::string click(double t) {
    std::ostringstream s;
    s << t << " down 54 666\n" << t + 0.05 << " up\n";  // the bar button, top left
    return s.str();
  }
};

// The bar's standing points, from the camera: x, and the feet's y. A character is picked up by
// its middle, this far above its feet.
constexpr float kPointX[] = {-3.84f, -1.28f, 1.28f, 3.84f};
constexpr float kPointY = -6.75f;
constexpr float kGrip = 1.3f;

// A script's presses that the room refuses say so in the log, once per block: the opening cover
// takes the first 1.5 s, the open settings popup the time it is open.
TEST_F(StudyScenario, APressTheRoomRefusesIsLoggedOncePerBlock) {
  std::string path = ::testing::TempDir() + "study_refused_input.txt";
  std::ofstream(path) << "0.2 down 640 360\n0.3 up\n0.6 down 300 300\n0.7 up\n"  // under the opening cover
                         "2.0 down world 1.5 0\n2.1 up\n"                          // the mug: taken
                         "3.0 down 1220 660\n3.1 up\n"                              // the gear opens the popup
                         "3.5 down 600 340\n3.6 up\n4.0 down 610 330\n4.1 up\n";  // on the popup's card
  HeadlessOptions options;
  options.start = 8;
  options.input = path;
  options.seconds = 5;
  options.dump = "-";
  options.quiet = true;
  std::ostringstream out, err;
  ASSERT_EQ(runHeadless(options, out, err), 0) << err.str();
  std::vector<std::string> refused;
  const json dump = json::parse(out.str());
  for (const auto& line : dump["log"]) {
    const std::string text = line["text"];
    if (text.find("reaches nothing") != std::string::npos) refused.push_back(text);
  }
  ASSERT_EQ(refused.size(), 2u) << testing::PrintToString(refused);
  EXPECT_NE(refused[0].find("Input line 1 (0.2 s)"), std::string::npos) << refused[0];
  EXPECT_NE(refused[0].find("GameManager.ForUI is set"), std::string::npos);
  EXPECT_NE(refused[0].find("the UI object /CoverCanvas/Cover lies over it"), std::string::npos);
  EXPECT_NE(refused[1].find("Input line 9 (3.5 s)"), std::string::npos) << refused[1];
  EXPECT_NE(refused[1].find("/Canvas/Safe/SettingsPopup/Card"), std::string::npos);
}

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
  // Pan right by dragging the wall to the left (below the settings button in the top right
  // corner), then drop the blocks into the toy box. The pan waits for the character bar's silent
  // close at scene start: the room does not pan while the bar moves, for its first 0.8 s.
  std::string script = "1.0 down 1200 450\n1.1 move 900 450\n1.2 move 500 450\n1.3 move 100 450\n1.4 up\n";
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

TEST_F(StudyScenario, TheGrandpaComesOffTheBarHoldsABookAndGoesBack) {
  // The bar opens, the room pans left to the bookshelf (the bar goes along with the camera), and
  // the grandpa is carried from his point onto the floor.
  const float cameraX = -14 + 5 * 1280.0f / 720;
  const float feetX = -7.0f, feetY = -3.6f;
  std::string script = click(1.0) + "2.0 down 200 600\n2.1 move 500 600\n2.2 move 800 600\n2.3 move 1100 600\n2.4 up\n";
  script += drag(2.6, cameraX + kPointX[1], kPointY + kGrip, feetX, feetY + kGrip);
  json standing = play(script, 3.4);
  EXPECT_NEAR(standing["camera"]["position"][0].get<float>(), cameraX, 1e-3);
  EXPECT_NEAR(standing["camera"]["position"][1].get<float>(), -2.2f, 1e-3) << "the room goes up by the bar's height";
  const json& grandpa = object(standing, "Grandpa");
  EXPECT_EQ(grandpa["parent"], "/Study/Floor");
  EXPECT_NEAR(x(grandpa), feetX, 1e-3);
  EXPECT_NEAR(y(grandpa), feetY, 1e-3);
  EXPECT_NEAR(grandpa["localScale"][0].get<float>(), 0.7f, 1e-4) << "carried and set down at his size, not a prop's";
  const std::string rightHand = "/Study/Floor/Grandpa/Body/UpperArmRight/LowerArmRight/PlacingObjectForRightHand";
  for (const auto& c : at(standing, "/Study/Floor/Grandpa/Body/LegLeft")["components"]) {
    if (c["type"] != "SpriteView") continue;
    EXPECT_EQ(c["sortingLayerName"], "Default");
    EXPECT_GE(c["sortingOrder"].get<int>(), 10) << "ordered with the things on the floor";
  }
  expectEveryCharacterAtRest(standing);

  // The red book from the top of the bookshelf into his right hand.
  script += drag(3.4, -10.35f, 2.0f, feetX + 0.62f, feetY + 0.66f + 0.5f);
  json holding = play(script, 4.2);
  const json& held = object(holding, "RedBook");
  EXPECT_EQ(held["parent"], rightHand + "/HoldPoint");
  // In his hand, though the hold clip moved the hand while the book was on its way.
  EXPECT_NEAR(held["localPosition"][0].get<float>(), 0, 1e-3);
  EXPECT_NEAR(held["localPosition"][1].get<float>(), 0, 1e-3);
  EXPECT_EQ(holding["statics"]["ItemMover"]["stop"], false);

  // Back onto the bar's nearest free point: the book goes home to its shelf, his hands take nothing.
  script += drag(4.2, feetX - 0.2f, feetY + kGrip, cameraX + kPointX[2], kPointY + kGrip);
  json back = play(script, 6.0);
  const json& home = object(back, "Grandpa");
  EXPECT_EQ(home["parent"], "/Main Camera/CharacterBar/Point[2]");
  EXPECT_NEAR(home["localScale"][0].get<float>(), 0.7f, 1e-4);
  const json& book = object(back, "RedBook");
  EXPECT_EQ(book["parent"], "/Study/Bookshelf/TopBoard/Point");
  EXPECT_NEAR(x(book), -10.35f, 1e-3);
  EXPECT_NEAR(y(book), 1.5f, 1e-3);
  for (const auto& o : back["objects"]) {
    const std::string& path = o["path"].get_ref<const std::string&>();
    if (path.rfind("/Main Camera/CharacterBar/Point[2]/Grandpa/", 0) != 0 || o["name"].get<std::string>().rfind("PlacingObjectFor", 0) != 0)
      continue;
    for (const auto& c : o["components"]) {
      if (c["type"] == "BoxCollider") {
        EXPECT_FALSE(c["enabled"].get<bool>()) << path << " takes nothing on the bar";
      }
    }
  }
  expectEveryPropAtRest(back);
  expectEveryCharacterAtRest(back);
}

// A soak: the rug drops, the bar opens, the grandpa comes onto the floor holding the teddy and
// the girl beside the bookshelf, then a minute of random touches, drags, cancels and flicks over
// the room and them, and the bar closes again.
TEST_F(StudyScenario, AMinuteOfRandomTouchesLeavesEveryPropAndCharacterAtRest) {
  std::ostringstream script;
  script << rugDrops() << click(2.0);
  // The grab during the rug drops took nothing and panned the room to its left end.
  const float cameraX = -14 + 5 * 1280.0f / 720;
  const float feetX = -7.0f, feetY = -3.6f;
  script << drag(3.0, cameraX + kPointX[1], kPointY + kGrip, feetX, feetY + kGrip);
  script << drag(3.5, -5.2f, -2.0f, feetX + 0.62f, feetY + 0.66f + 0.6f);
  script << drag(4.3, cameraX + kPointX[0], kPointY + kGrip, -10.5f, -3.8f + kGrip);  // the girl too
  testing_support::RandomTouches touches = testing_support::randomTouches(2024, 62, 4.8);
  script << touches.script << click(touches.end + 0.5);
  json dump = play(script.str(), touches.end + 2.5);
  EXPECT_FALSE(at(dump, "/Main Camera/CharacterBar")["activeSelf"].get<bool>()) << "closed at the end";
  expectEveryPropAtRest(dump);
  expectEveryCharacterAtRest(dump);
  for (const std::string& item : testing_support::itemsInTheAir(dump)) ADD_FAILURE() << item << " rests in the air";
}

}  // namespace
}  // namespace playrooms
