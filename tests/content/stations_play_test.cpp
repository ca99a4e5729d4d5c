// The play stations and small delights of the kitchen, the bathroom, the study and the bedroom,
// each played through the headless runner as a child would: baking the cake, colouring the
// bubbles, drawing and rubbing out, tapping the clock and the pictures, beating the drum and
// squeezing the duck; then a child's random play over each room that ends with no error and
// every touch switch clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/headless/headless_options.h"
#include "support/after_cover.h"
#include "support/random_touches.h"
#include "support/scene_runs.h"

namespace playrooms {
namespace {

using json = nlohmann::json;
using testing_support::byPath;
using testing_support::component;
using testing_support::spritePath;

constexpr int kBathroom = 3, kKitchen = 4, kCell = 5, kBedroom = 7, kStudy = 8;

// Plays room `index` with `script` (times from the moment the cover has gone) for `seconds`
// after the cover.
json play(int index, const std::string& script, double seconds) {
  HeadlessOptions options;
  options.start = index;
  options.seconds = seconds + testing_support::kCoverSeconds;
  return testing_support::runScene(options, testing_support::afterCover(script));
}

void expectNoWarnings(const json& dump) {
  for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
}

bool heard(const json& dump, const std::string& clip) {
  for (const auto& a : dump["audio"])
    if (a["clip"].is_string() && a["clip"].get<std::string>().find(clip) != std::string::npos) return true;
  return false;
}

// How many times the clip was started ("play" or "oneShot").
int starts(const json& dump, const std::string& clip) {
  int n = 0;
  for (const auto& a : dump["audio"])
    n += a["clip"].is_string() && a["clip"].get<std::string>().find(clip) != std::string::npos && a["action"] != "stop";
  return n;
}

// Whether the channel playing `clip` was stopped after it started.
bool stoppedAfter(const json& dump, const std::string& clip) {
  std::string channel;
  for (const auto& a : dump["audio"]) {
    if (!channel.empty() && a["channel"] == channel && a["action"] == "stop") return true;
    if (a["clip"].is_string() && a["clip"].get<std::string>().find(clip) != std::string::npos) channel = a["channel"];
  }
  return false;
}

float alpha(const json& object) { return component(object, "SpriteView")["color"][3].get<float>(); }
std::string sprite(const json& object) { return spritePath(component(object, "SpriteView")["sprite"]); }

// A finger pressing at (x, y) world units at `t` and lifting `hold` seconds later.
std::string tap(double t, float x, float y, double hold = 0.1) {
  std::ostringstream s;
  s << t << " down world " << x << " " << y << "\n" << t + hold << " up\n";
  return s.str();
}

// A finger taking what lies at `from` to `to` in 0.3 s and keeping it there until `release`.
std::string carry(double t, float fromX, float fromY, float toX, float toY, double release) {
  std::ostringstream s;
  s << t << " down world " << fromX << " " << fromY << "\n";
  for (int i = 1; i <= 6; ++i)
    s << t + 0.05 * i << " move world " << fromX + (toX - fromX) * i / 6 << " " << fromY + (toY - fromY) * i / 6
      << "\n";
  s << release << " up\n";
  return s.str();
}

// ---- the kitchen's oven ----

TEST(StationsPlay, TheOvenBakesTheCakeWithItsDoorShutForFourSecondsThenOpens) {
  const std::string press = tap(0.2, -1.6f, 0.0f);  // the oven's knobs
  auto during = byPath(play(kKitchen, press, 3.5));
  EXPECT_EQ(component(during.at("/Kitchen/Oven/OvenDoor"), "LockerObject")["currentState"], "close");
  EXPECT_FALSE(component(during.at("/Kitchen/Oven/OvenDoor"), "LockerObject")["enabled"].get<bool>())
      << "the door is locked while the cake bakes";
  EXPECT_GT(alpha(during.at("/Kitchen/Oven/BakingCake")), 0.6f);
  EXPECT_LT(alpha(during.at("/Kitchen/Oven/BakingCake")), 1.0f);
  EXPECT_NE(sprite(during.at("/Kitchen/Oven/Rack/Point/CakeTin")).find("dish_cake_raw"), std::string::npos);
  EXPECT_GE(alpha(during.at("/Kitchen/Oven/Glow")), 0.6f) << "the oven's window glows while it bakes";
  EXPECT_NE(during.at("/Kitchen/Oven/Dial")["rotation"][2].get<float>(), 0.0f) << "and its dial turns";
  const json duringDump = play(kKitchen, press, 3.5);
  EXPECT_EQ(starts(duringDump, "station_bake_sizzle"), 1) << "it sizzles while it bakes";
  EXPECT_FALSE(heard(duringDump, "station_bake_ding"));

  const json doneDump = play(kKitchen, press, 5.0);
  auto done = byPath(doneDump);
  EXPECT_NE(sprite(done.at("/Kitchen/Oven/Rack/Point/CakeTin")).find("dish_cake_baked"), std::string::npos);
  EXPECT_EQ(component(done.at("/Kitchen/Oven/OvenDoor"), "LockerObject")["currentState"], "open");
  EXPECT_EQ(alpha(done.at("/Kitchen/Oven/BakingCake")), 0.0f) << "the overlay gives way to the baked cake";
  EXPECT_EQ(alpha(done.at("/Kitchen/Oven/Glow")), 0.0f);
  EXPECT_EQ(done.at("/Kitchen/Oven/Dial")["rotation"][2].get<float>(), 0.0f);
  EXPECT_TRUE(heard(doneDump, "oven_door"));
  EXPECT_TRUE(stoppedAfter(doneDump, "station_bake_sizzle"));
  EXPECT_EQ(starts(doneDump, "station_bake_ding"), 1) << "a ding when the cake is baked";
  EXPECT_EQ(doneDump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(doneDump["statics"]["CameraController"]["stop"], false);
}

TEST(StationsPlay, AnOvenWithoutItsDishDoesNotBake) {
  // The door opened, the tin carried out to the floor, the door shut again, then the knobs.
  const std::string script = tap(0.2, -1.6f, -1.1f) + carry(1.0, -2.05f, -0.9f, 0.2f, -4.0f, 1.5) +
                             tap(2.2, -1.6f, -2.3f) + tap(3.0, -1.6f, 0.0f);
  const json dump = play(kKitchen, script, 7.5);
  const json* tin = nullptr;
  for (const auto& o : dump["objects"])
    if (o["name"] == "CakeTin") tin = &o;
  ASSERT_NE(tin, nullptr);
  EXPECT_NE((*tin)["parent"], "/Kitchen/Oven/Rack/Point") << "the tin should have been taken out";
  EXPECT_NE(sprite(*tin).find("dish_cake_raw"), std::string::npos);
  auto room = byPath(dump);
  EXPECT_EQ(component(room.at("/Kitchen/Oven/OvenDoor"), "LockerObject")["currentState"], "close");
  EXPECT_EQ(alpha(room.at("/Kitchen/Oven/BakingCake")), 0.0f);
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

// ---- the bathroom's bubble machine ----

TEST(StationsPlay, EachBottleGivesTheBubblesItsColour) {
  struct Case {
    const char* bottle;
    float x;
    float rgb[3];
  };
  for (const Case& c : {Case{"Blue", 7.9f, {0.35f, 0.6f, 1}}, Case{"Red", 8.9f, {1, 0.4f, 0.4f}}}) {
    SCOPED_TRACE(c.bottle);
    auto room = byPath(play(kBathroom, carry(0.2, c.x, -3.8f, 4.7f, -1.5f, 1.0), 2.0));
    const json& colour = component(room.at("/Bathroom/BubbleMachine/Bubbles"), "ParticleEmitter")["startColor"];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(colour[i].get<float>(), c.rgb[i], 1e-4);
  }
}

// ---- the study's paper, pencil and eraser ----

TEST(StationsPlay, ThePencilDrawsThePictureInAndTheEraserRubsItOut) {
  // Held on the sheet for 4.4 s the pencil draws the picture in full.
  const std::string draw = carry(0.2, 2.3f, -3.7f, -0.8f, 2.4f, 4.9);
  const json drawnDump = play(kStudy, draw, 5.5);
  auto drawn = byPath(drawnDump);
  // One scribble after another while the drawing comes in (each about half a second).
  EXPECT_GE(starts(drawnDump, "station_pencil_scribble"), 4);
  EXPECT_EQ(starts(drawnDump, "station_eraser_rub"), 0);
  const json& paper = drawn.at("/Study/Paper");
  EXPECT_GE(alpha(paper), 1.0f);
  const std::string picture = sprite(paper);
  EXPECT_NE(picture.find("drawing_"), std::string::npos);
  // Then the eraser, for 2.4 s on the sheet, rubs it out again.
  const json rubbedDump = play(kStudy, draw + carry(6.0, 3.4f, -4.0f, -0.8f, 2.4f, 8.7), 9.2);
  auto rubbed = byPath(rubbedDump);
  EXPECT_GE(starts(rubbedDump, "station_eraser_rub"), 2);
  EXPECT_LE(alpha(rubbed.at("/Study/Paper")), 0.0f);
  // A pencil taken away half-way leaves half a drawing.
  auto half = byPath(play(kStudy, carry(0.2, 2.3f, -3.7f, -0.8f, 2.4f, 2.5), 3.5));
  EXPECT_GT(alpha(half.at("/Study/Paper")), 0.3f);
  EXPECT_LT(alpha(half.at("/Study/Paper")), 0.8f);
}

// ---- state changers ----

TEST(StationsPlay, TheStudyClockTicksWithItsHandsOnOneTapAndStopsOnTheNext) {
  const json ticking = play(kStudy, tap(0.2, 3.2f, 3.4f), 1.0);
  auto room = byPath(ticking);
  EXPECT_TRUE(room.at("/Study/Clock/Face")["activeInHierarchy"].get<bool>());
  EXPECT_FALSE(component(room.at("/Study/Clock"), "SpriteView")["enabled"].get<bool>());
  EXPECT_TRUE(component(room.at("/Study/Clock"), "StateChangerObject")["isPlaying"].get<bool>());
  EXPECT_TRUE(heard(ticking, "soft_click"));
  auto stopped = byPath(play(kStudy, tap(0.2, 3.2f, 3.4f) + tap(0.8, 3.2f, 3.4f), 1.5));
  EXPECT_FALSE(stopped.at("/Study/Clock/Face")["activeInHierarchy"].get<bool>());
  EXPECT_FALSE(component(stopped.at("/Study/Clock"), "StateChangerObject")["isPlaying"].get<bool>());
}

TEST(StationsPlay, EveryPictureFrameStepsThroughItsPicturesAndComesBackToTheFirst) {
  struct Case {
    int room;
    const char* path;
    float x, y;
  };
  for (const Case& c : {Case{kKitchen, "/Kitchen/PictureFrame", 1.2f, 2.5f},
                        Case{kBathroom, "/Bathroom/PictureFrame", 5.3f, 2.9f},
                        Case{kCell, "/Cell/PictureFrame", -2.7f, 2.6f},
                        Case{kBedroom, "/Bedroom/PictureFrame", 0.4f, 2.8f}}) {
    SCOPED_TRACE(c.path);
    const std::string first = sprite(byPath(play(c.room, "", 0.1)).at(c.path));
    std::string script;
    std::string seen[4];
    for (int taps = 1; taps <= 3; ++taps) {
      script += tap(0.2 + 0.5 * (taps - 1), c.x, c.y);
      const json dump = play(c.room, script, 0.5 * taps);
      seen[taps] = sprite(byPath(dump).at(c.path));
      EXPECT_TRUE(heard(dump, "sparkle"));
    }
    EXPECT_NE(seen[1], first);
    EXPECT_NE(seen[2], seen[1]);
    EXPECT_NE(seen[2], first);
    EXPECT_EQ(seen[3], first) << "three pictures, then the first again";
  }
}

// ---- touch actions ----

TEST(StationsPlay, TheKitchenDrumSoundsWhenPressed) {
  const json dump = play(kKitchen, tap(0.2, 6.3f, -3.7f), 0.5);
  EXPECT_TRUE(heard(dump, "cafe_drum"));
  expectNoWarnings(dump);
}

TEST(StationsPlay, TheBathroomDuckSquishesAndSqueaksWhileHeldAndSpringsBack) {
  const std::string hold = "0.2 down world -7.3 -3.6\n0.6 move world -7.25 -3.6\n";
  const json held = play(kBathroom, hold, 1.0);
  auto room = byPath(held);
  EXPECT_FALSE(room.at("/Bathroom/SqueakyDuck/Plain")["activeInHierarchy"].get<bool>());
  EXPECT_TRUE(room.at("/Bathroom/SqueakyDuck/Squished")["activeInHierarchy"].get<bool>());
  EXPECT_TRUE(heard(held, "station_squeak"));
  auto released = byPath(play(kBathroom, hold + "1.0 up\n", 1.5));
  EXPECT_TRUE(released.at("/Bathroom/SqueakyDuck/Plain")["activeInHierarchy"].get<bool>());
  EXPECT_FALSE(released.at("/Bathroom/SqueakyDuck/Squished")["activeInHierarchy"].get<bool>());
}

// ---- random play over each room ----

struct Room {
  int index;
  const char* name;
};

void PrintTo(const Room& room, std::ostream* os) { *os << room.name; }

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The room less its ways out (its exit door, and the menus' settings popup, back key and cover)
// and the character bar that lives on the menus' canvas, so that random play stays in the room.
std::string roomWithoutWaysOut(const Room& room) {
  json scene = json::parse(read(std::string("assets/scenes/") + room.name + ".json"), nullptr, true, true);
  // By object name, or by component type in a component list.
  auto drop = [](json& list, const char* name) {
    for (auto it = list.begin(); it != list.end();)
      it = ((*it).value("name", "") == name || (*it).value("type", "") == name) ? list.erase(it) : it + 1;
  };
  for (const char* way : {"Canvas", "CoverCanvas", "Flow"}) drop(scene["objects"], way);
  auto& objects = scene["objects"];
  for (auto it = objects.begin(); it != objects.end();)
    it = it->value("template", "") == "templates/menu_cover.json" ? objects.erase(it) : it + 1;
  for (auto& o : objects) {
    if (o.contains("children")) {
      drop(o["children"], "ExitDoor");
      drop(o["children"], "CharacterBar");
    }
    if (o.value("name", "") == "Main Camera") drop(o["components"], "SettingPopup");
  }
  std::string path = ::testing::TempDir() + "playrooms_stations_" + room.name + ".json";
  std::ofstream(path) << scene.dump(1);
  return path;
}

class StationsSoak : public ::testing::TestWithParam<Room> {};

TEST_P(StationsSoak, RandomPlayEndsCleanWithTheSwitchesClear) {
  const std::string scene = roomWithoutWaysOut(GetParam());
  auto touches = testing_support::randomTouches(23 + GetParam().index, 60);
  HeadlessOptions options;
  options.scene = std::filesystem::absolute(scene).string();
  options.seconds = touches.end + 0.1;
  options.untilIdle = 30;
  options.seed = 5;
  const json dump = testing_support::runScene(options, touches.script);
  std::remove(scene.c_str());
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
  EXPECT_GT(dump["time"].get<double>(), touches.end);
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  EXPECT_EQ(dump["pending"], json({{"delayedActions", 0}, {"sequences", 0}, {"tweens", 0}}))
      << "the room's decorations loop for ever but leave it idle";
  int pickUps = 0;
  for (const auto& a : dump["audio"])
    pickUps += a["clip"].is_string() && a["clip"].get<std::string>().find("pickup_pop") != std::string::npos;
  EXPECT_GT(pickUps, 5) << "the play should reach the props";
}

INSTANTIATE_TEST_SUITE_P(Playrooms, StationsSoak,
                         ::testing::Values(Room{kKitchen, "kitchen"}, Room{kBathroom, "bathroom"},
                                           Room{kStudy, "study"}, Room{kBedroom, "bedroom"}),
                         [](const ::testing::TestParamInfo<Room>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playrooms
