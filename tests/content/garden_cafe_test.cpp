// The garden and the café, each played through the headless runner: its card in the room choice
// opens it, it loads with no warning, a prop carried to a free spot lands there with its sound,
// and a child's random play over the room ends with no error and every switch of the item mover
// and the camera clear once idle.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/after_cover.h"
#include "support/at_rest.h"
#include "support/random_touches.h"
#include "support/room_without_ways_out.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

struct Point2 {
  float x, y;
};

struct Room {
  int index;
  const char* name;
  const char* prop;   // a prop to carry
  Point2 grab, drop;  // where to take it and where to let it go
  const char* spot;   // the free point it must come to rest on
  const char* sound;  // part of its placed sound's clip name
  Point2 card;        // the centre of the room's card in the room choice, screen pixels
  // Ambient effects (the garden's fireflies, the café's dancing lights) keep their sequences running for as long as the
  // room is open, so the room is never idle: it is run for a fixed settling time instead, and
  // its pending motion is held to the untouched room's.
  bool ambient = false;
};

const Room kRooms[] = {
    {6, "garden", "Apple", {7.4f, -3.4f}, {5.6f, -0.7f}, "/Garden/Bench/Seat/Point[1]", "soft_click", {640, 225}, true},
    {9, "cafe", "Pretzel", {7.8f, 0.35f}, {-8.6f, 0.3f}, "/Cafe/PastryCase/TopShelf/Point[3]", "soft_click", {930, 225}, true},
};

void PrintTo(const Room& room, std::ostream* os) { *os << room.name; }

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Seconds a room with ambient effects runs on after the script, in place of "until idle": longer
// than the longest chain a touch can start (the shovel's dig, 3 s).
constexpr double kAmbientSettleSeconds = 8;

// Runs the game headless on `sceneOption` ("--start N" or "--scene FILE") with `script` (times
// from the moment the cover has gone), then until idle (a room with ambient effects: for
// kAmbientSettleSeconds); returns the dump.
json play(const std::string& sceneOption, const std::string& script, double seconds, bool ambient = false) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name)
    if (c == '/') c = '_';
  std::string base = ::testing::TempDir() + "playrooms_gc_" + std::to_string(::getpid()) + "_" + name;
  std::ofstream(base + "_input.txt") << testing_support::afterCover(script);
  std::ostringstream command;
  command << "'" << PLAYROOMS_BINARY << "' --headless --quiet " << sceneOption << " --input '" << base
          << "_input.txt' --seconds "
          << seconds + testing_support::kCoverSeconds + (ambient ? kAmbientSettleSeconds : 0)
          << (ambient ? "" : " --until-idle") << " --dump '" << base
          << "_dump.json' 2> '" << base << "_err.txt'";
  int status = std::system(command.str().c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(base + "_err.txt");
  json dump = json::parse(read(base + "_dump.json"), nullptr, false);
  for (const char* file : {"_input.txt", "_dump.json", "_err.txt"}) std::remove((base + file).c_str());
  EXPECT_FALSE(dump.is_discarded()) << "no dump from the run";
  return dump;
}

const json* component(const json& o, const std::string& type) {
  for (const auto& c : o["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

const json& object(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return o;
  static const json none;
  ADD_FAILURE() << "no object named " << name;
  return none;
}

std::string drag(double t, Point2 from, Point2 to) {
  std::ostringstream s;
  s << t << " down world " << from.x << " " << from.y << "\n";
  for (int i = 1; i <= 5; ++i)
    s << t + 0.05 * i << " move world " << from.x + (to.x - from.x) * i / 5 << " "
      << from.y + (to.y - from.y) * i / 5 << "\n";
  s << t + 0.3 << " up\n";
  return s.str();
}

class GardenCafe : public ::testing::TestWithParam<Room> {
 protected:
  std::string start() const { return "--start " + std::to_string(GetParam().index); }
};

TEST_P(GardenCafe, ItsCardInTheRoomChoiceOpensIt) {
  const Point2 card = GetParam().card;
  std::ostringstream tap;
  tap << "0.2 down " << card.x << " " << card.y << "\n0.3 up\n";
  json dump = play("--start 2", tap.str(), 6.5, GetParam().ambient);  // through the loading screen's 4 s
  EXPECT_EQ(dump["scene"]["buildIndex"], GetParam().index);
  EXPECT_EQ(dump["scene"]["name"], GetParam().name);
}

TEST_P(GardenCafe, LoadsWithNoWarningAndTenPropsAChildCanHit) {
  json dump = play(start(), "", 0.2, GetParam().ambient);
  EXPECT_EQ(dump["scene"]["buildIndex"], GetParam().index);
  EXPECT_EQ(dump["scene"]["name"], GetParam().name);
  for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
  int draggable = 0;
  for (const auto& o : dump["objects"]) {
    const json* item = component(o, "Interactable");
    if (!item) continue;
    if ((*item)["isAllowToDrag"] == true) ++draggable;
    EXPECT_FALSE((*item)["arrayOfObjectPlacedSounds"].empty()) << o["path"] << " lands silently";
    const json* box = component(o, "BoxCollider");
    ASSERT_NE(box, nullptr) << o["path"];
    EXPECT_GE((*box)["size"][0].get<float>(), 1.0f) << o["path"] << ": too small for a child's finger";
    EXPECT_GE((*box)["size"][1].get<float>(), 1.0f) << o["path"] << ": too small for a child's finger";
  }
  EXPECT_GE(draggable, 10);
}

TEST_P(GardenCafe, APropCarriedToAFreeSpotLandsThereWithItsSound) {
  const Room& room = GetParam();
  json dump = play(start(), drag(0.2, room.grab, room.drop), 1.0, room.ambient);
  EXPECT_EQ(object(dump, room.prop)["parent"], room.spot);
  bool heard = false;
  for (const auto& a : dump["audio"]) heard |= a["clip"].get<std::string>().find(room.sound) != std::string::npos;
  EXPECT_TRUE(heard) << "no " << room.sound << " when it landed";
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

TEST_P(GardenCafe, RandomPlayEndsCleanWithTheSwitchesClear) {
  const std::string scene = testing_support::roomWithoutWaysOut(
      std::string("assets/scenes/") + GetParam().name + ".json",
      ::testing::TempDir() + "playrooms_gc_" + std::to_string(::getpid()) + "_" + GetParam().name + ".json");
  const std::string option = "--scene '" + scene + "'";
  auto countItems = [](const json& dump) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += component(o, "Interactable") || component(o, "CharacterManager");
    return n;
  };
  const json quiet = play(option, "", 0.1, GetParam().ambient);
  const int items = countItems(quiet);
  auto touches = testing_support::randomTouches(11 + GetParam().index, 60);
  json dump = play(option, touches.script, touches.end + 0.1, GetParam().ambient);
  std::remove(scene.c_str());
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
  EXPECT_GT(dump["time"].get<double>(), touches.end);
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  EXPECT_EQ(dump["pending"], quiet["pending"]) << "motion left running by the play";
  if (!GetParam().ambient) {
    EXPECT_EQ(quiet["pending"], json({{"delayedActions", 0}, {"sequences", 0}, {"tweens", 0}}));
  }
  EXPECT_EQ(dump["pending"]["tweens"], 0);
  EXPECT_EQ(dump["pending"]["delayedActions"], 0);
  EXPECT_EQ(countItems(dump), items) << "a prop or a person was lost";
  int pickUps = 0;
  for (const auto& a : dump["audio"]) pickUps += a["clip"].get<std::string>().find("pickup_pop") != std::string::npos;
  EXPECT_GT(pickUps, 5) << "the play should reach the props";
  for (const std::string& item : testing_support::itemsInTheAir(dump)) ADD_FAILURE() << item << " rests in the air";
  for (const auto& o : dump["objects"]) {
    if (!component(o, "Interactable")) continue;
    EXPECT_TRUE(o["parent"].is_string()) << o["path"] << " rests on nothing";
    const json* view = component(o, "SpriteView");
    if (view) {
      EXPECT_NE((*view)["sortingLayerName"], "Drag_Layer") << o["path"] << " left on the drag layer";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Playrooms, GardenCafe, ::testing::ValuesIn(kRooms),
                         [](const ::testing::TestParamInfo<Room>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playrooms
