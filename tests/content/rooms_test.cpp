// The bathroom, the kitchen and the cell, each played through the headless runner: they load
// clean, a prop carried from the floor lands on a spot of the room with its sound, the shut
// cabinet, fridge and cell take nothing, hooks take only what hangs, the laundry basket sends a
// prop home, and a child's random play over the room and its furniture leaves every prop at
// rest, none lost and every door's lock in step with the door.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/at_rest.h"
#include "support/random_touches.h"
#include "support/after_cover.h"

namespace playrooms {
namespace {

using json = nlohmann::json;

struct Point2 {
  float x, y;
};

struct Room {
  int index;
  const char* name;
  // A prop that starts on the floor, where to take it, and a spot of the room to carry it to.
  const char* prop;
  Point2 grab, drop;
  const char* spot;    // the point it must come to rest on
  const char* sound;   // part of the placed sound's clip name
  // A drop over furniture that is shut: the prop must not end up inside it.
  Point2 shutDrop;
  const char* shutPrefix;
};

const Room kRooms[] = {
    {3, "bathroom", "BabyDuck", {-3.2f, -3.8f}, {-6.4f, 0.5f}, "/Bathroom/Bathtub/Rim/Point[2]", "place_plink",
     {2.6f, 2.9f}, "/Bathroom/Cabinet"},
    {4, "kitchen", "Carrot", {-4.4f, -3.9f}, {-6.2f, 1.0f}, "/Kitchen/Counter/Worktop/Point[2]", "soft_click",
     {-8.6f, 0.6f}, "/Kitchen/Fridge"},
    {5, "cell", "Blanket", {-2.2f, -2.3f}, {2.9f, 0.4f}, "/Cell/GuardDesk/DeskTop/Point[1]", "place_thud",
     {-5.5f, -0.9f}, "/Cell/CellBlock"},
};

void PrintTo(const Room& room, std::ostream* os) { *os << room.name; }

std::string roomName(const ::testing::TestParamInfo<Room>& info) { return info.param.name; }

// Each run is a process of its own, so that no switch left over by an earlier run in this
// executable can change what the room does.
class RoomPlay {
 public:
  // Runs the game headless on the room at build index `index` with `script` as input, then until
  // every drop has landed; returns the dump.
  static json play(int index, const std::string& script, double seconds) {
    return play("--start " + std::to_string(index), script, seconds);
  }
  // The same with the scene named by `sceneOption` ("--start N" or "--scene FILE").
  static json play(const std::string& sceneOption, const std::string& script, double seconds) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';  // a parameterised test's name holds its row after a slash
    std::string base = ::testing::TempDir() + "playrooms_room_" + std::to_string(::getpid()) + "_" + name;
    // Times count from the moment the room's opening cover has gone.
    std::ofstream(base + "_input.txt") << testing_support::afterCover(script);
    std::ostringstream command;
    command << "'" << PLAYROOMS_BINARY << "' --headless --quiet " << sceneOption << " --input '" << base
            << "_input.txt' --seconds " << seconds + testing_support::kCoverSeconds << " --until-idle --dump '" << base << "_dump.json' 2> '"
            << base << "_err.txt'";
    int status = std::system(command.str().c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(base + "_err.txt");
    json dump = json::parse(read(base + "_dump.json"), nullptr, false);
    for (const char* file : {"_input.txt", "_dump.json", "_err.txt"}) std::remove((base + file).c_str());
    EXPECT_FALSE(dump.is_discarded()) << "no dump from the run";
    return dump;
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static const json& object(const json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
      if (o["name"] == name) return o;
    static const json none;
    ADD_FAILURE() << "no object named " << name;
    return none;
  }

  static const json* component(const json& o, const std::string& type) {
    for (const auto& c : o["components"])
      if (c["type"] == type) return &c;
    return nullptr;
  }

  static bool heard(const json& dump, const std::string& clip) {
    for (const auto& a : dump["audio"])
      if (a["clip"].get<std::string>().find(clip) != std::string::npos) return true;
    return false;
  }

  // A drag in world units: down, a few moves, up.
  static std::string drag(double t, Point2 from, Point2 to) {
    std::ostringstream s;
    s << t << " down world " << from.x << " " << from.y << "\n";
    for (int i = 1; i <= 5; ++i)
      s << t + 0.05 * i << " move world " << from.x + (to.x - from.x) * i / 5 << " "
        << from.y + (to.y - from.y) * i / 5 << "\n";
    s << t + 0.3 << " up\n";
    return s.str();
  }
};

class Rooms : public RoomPlay, public ::testing::TestWithParam<Room> {
 protected:
  json play(const std::string& script, double seconds) { return RoomPlay::play(GetParam().index, script, seconds); }
};

TEST_P(Rooms, LoadsCleanWithTenPropsAChildCanHit) {
  json dump = play("", 0.2);
  EXPECT_EQ(dump["scene"]["buildIndex"], GetParam().index);
  for (const auto& line : dump["log"]) EXPECT_TRUE(line["level"] == "info" || line["level"] == "debug") << line["text"];
  int draggable = 0;
  for (const auto& o : dump["objects"]) {
    const json* item = component(o, "Interactable");
    if (!item) continue;
    if ((*item)["isAllowToDrag"] == true) ++draggable;
    const json* box = component(o, "BoxCollider");
    ASSERT_NE(box, nullptr) << o["path"];
    EXPECT_GE((*box)["size"][0].get<float>(), 1.0f) << o["path"] << ": too small for a child's finger";
    EXPECT_GE((*box)["size"][1].get<float>(), 1.0f) << o["path"] << ": too small for a child's finger";
  }
  EXPECT_GE(draggable, 10);
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

TEST_P(Rooms, APropFromTheFloorLandsOnAFreeSpotWithItsSound) {
  const Room& room = GetParam();
  json dump = play(drag(0.2, room.grab, room.drop), 1.0);
  EXPECT_EQ(object(dump, room.prop)["parent"], room.spot);
  EXPECT_TRUE(heard(dump, room.sound)) << "no " << room.sound << " when it landed";
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

TEST_P(Rooms, ShutFurnitureTakesNothing) {
  const Room& room = GetParam();
  json dump = play(drag(0.2, room.grab, room.shutDrop), 1.0);
  const json& prop = object(dump, room.prop);
  EXPECT_NE(prop["parent"].get<std::string>().rfind(room.shutPrefix, 0), 0u)
      << room.prop << " went into " << prop["parent"];
  EXPECT_LT(prop["position"][1].get<float>(), -1.7f) << "it should have dropped to the floor";
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

// The room as its scene file has it, less its ways out (below), so that random play stays in
// the room; written to a file of its own for the run.
std::string roomWithoutExit(const Room& room) {
  std::ifstream in(std::string("assets/scenes/") + room.name + ".json");  // tests run at the tree's root
  std::stringstream text;
  text << in.rdbuf();
  json scene = json::parse(text.str(), nullptr, true, true);
  // By object name, or by component type in a component list.
  auto drop = [](json& list, const char* name) {
    for (auto it = list.begin(); it != list.end();)
      it = ((*it).value("name", "") == name || (*it).value("type", "") == name) ? list.erase(it) : it + 1;
  };
  // The ways out of the room: its exit door, and the menus' settings popup (home, rooms), back
  // key and cover that every room carries.
  for (const char* way : {"Canvas", "CoverCanvas", "Flow"}) drop(scene["objects"], way);
  for (auto it = scene["objects"].begin(); it != scene["objects"].end();)
    it = it->contains("template") && (*it)["template"] == "templates/menu_cover.json" ? scene["objects"].erase(it) : it + 1;
  for (auto& o : scene["objects"]) {
    if (o.contains("children")) drop(o["children"], "ExitDoor");
    if (o["name"] == "Main Camera") drop(o["components"], "SettingPopup");
  }
  std::string path = ::testing::TempDir() + "playrooms_" + std::to_string(::getpid()) + "_" + room.name + "_no_exit.json";
  std::ofstream(path) << scene.dump(1);
  return path;
}

int countItems(const json& dump) {
  int n = 0;
  for (const auto& o : dump["objects"])
    if (RoomPlay::component(o, "Interactable")) ++n;
  return n;
}

// Whatever rests on a point of a closed door's areas is locked, and an open door's is free;
// returns how many props it found behind doors.
int expectEveryLockInStepWithItsDoor(const json& dump) {
  int behind = 0;
  for (const auto& door : dump["objects"]) {
    struct Kind {
      const char* type;
      const char* areas;
    };
    for (const Kind& k : {Kind{"LockerObject", "arrayOfAreaUnderConsidration"}, Kind{"CurtainHandler", "arrayOfAreaUnderConsidration"},
                          Kind{"CellDoorHandler", "AreaToEffect"}}) {
      const json* c = RoomPlay::component(door, k.type);
      if (!c) continue;
      bool open = c->contains("isOpen") ? (*c)["isOpen"].get<bool>() : (*c)["currentState"] == "open";
      for (const auto& area : (*c)[k.areas]) {
        const std::string points = area.get<std::string>() + "/Point";
        for (const auto& o : dump["objects"]) {
          const json* item = RoomPlay::component(o, "Interactable");
          if (!item || o["parent"].is_null() || o["parent"].get<std::string>().rfind(points, 0) != 0) continue;
          EXPECT_EQ((*item)["isAllowToDrag"], open) << o["path"] << " behind " << door["path"];
          ++behind;
        }
      }
    }
  }
  return behind;
}

// Random touches, drags, cancels and flicks for a minute over the room and its furniture:
// nothing may log an error, and once every drop has landed the child can pick things up again,
// every prop rests on something at its own layer, none is lost, and every door's lock is in step
// with the door.
TEST_P(Rooms, RandomPlayLeavesEveryPropAtRest) {
  const std::string scene = roomWithoutExit(GetParam());
  auto run = [&](const std::string& script, double seconds) {
    return RoomPlay::play("--scene '" + scene + "'", script, seconds);
  };
  const int items = countItems(run("", 0.1));
  auto touches = testing_support::randomTouches(7 + GetParam().index, 60);
  json dump = run(touches.script, touches.end + 0.1);
  std::remove(scene.c_str());
  for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
  EXPECT_EQ(dump["statics"]["ItemMover"]["selectedItem"], nullptr);
  EXPECT_EQ(dump["statics"]["CameraController"]["stop"], false);
  EXPECT_GT(dump["time"].get<double>(), touches.end);
  EXPECT_EQ(dump["pending"], json({{"delayedActions", 0}, {"sequences", 0}, {"tweens", 0}}));

  EXPECT_EQ(countItems(dump), items) << "a prop was lost";
  for (const std::string& item : testing_support::itemsInTheAir(dump)) ADD_FAILURE() << item << " rests in the air";
  for (const auto& o : dump["objects"]) {
    if (!component(o, "Interactable")) continue;
    EXPECT_TRUE(o["parent"].is_string()) << o["path"] << " rests on nothing";
    for (const auto& c : o["components"]) {
      if (c["type"] != "SpriteView") continue;
      EXPECT_NE(c["sortingLayerName"], "Drag_Layer") << o["path"] << " left on the drag layer";
    }
  }
  EXPECT_GT(expectEveryLockInStepWithItsDoor(dump), 0) << "no prop behind a door to check";
  int furniture = 0;
  for (const auto& a : dump["audio"])
    for (const char* part : {"door_", "drawer_", "fridge_", "oven_", "curtain_", "gate_", "tap_", "shower_", "lamp_"})
      furniture += a["clip"].get<std::string>().find(part) != std::string::npos;
  EXPECT_GT(furniture, 5) << "the play should reach the furniture";
}

INSTANTIATE_TEST_SUITE_P(Playrooms, Rooms, ::testing::ValuesIn(kRooms), roomName);

// Hooks hold only what hangs: anything else would stand in the air below the hook. Each row frees
// a hook by parking what hangs there on a free spot, offers the hook a standing prop, then hangs
// the parked one back.
struct Hook {
  int index;
  const char* hanger;
  Point2 hangerGrab, park, parkGrab;
  const char* stander;
  Point2 standerGrab, hook;
  const char* hookSpot;
};

void PrintTo(const Hook& hook, std::ostream* os) { *os << hook.hanger; }

class Hooks : public RoomPlay, public ::testing::TestWithParam<Hook> {};

TEST_P(Hooks, TakeOnlyWhatHangs) {
  const Hook& h = GetParam();
  json dump = play(h.index,
                   drag(0.2, h.hangerGrab, h.park) + drag(1.2, h.standerGrab, h.hook) + drag(2.2, h.parkGrab, h.hook),
                   3.0);
  std::string hookObject = std::string(h.hookSpot).substr(0, std::string(h.hookSpot).rfind("/Point"));
  EXPECT_NE(object(dump, h.stander)["parent"].get<std::string>().rfind(hookObject, 0), 0u)
      << h.stander << " hangs on " << object(dump, h.stander)["parent"];
  EXPECT_EQ(object(dump, h.hanger)["parent"], h.hookSpot);
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

const Hook kHooks[] = {
    {3, "TowelBlue", {-0.78f, 1.5f}, {6.95f, 0.6f}, {6.95f, 0.6f}, "Duck", {-7.5f, 0.6f}, {-0.78f, 1.5f},
     "/Bathroom/TowelHooks/Hooks/Point[1]"},
    {5, "KeyRing", {7.5f, 0.5f}, {2.9f, 0.65f}, {2.9f, 0.65f}, "Cup", {1.5f, 0.5f}, {7.5f, 0.5f},
     "/Cell/KeyHook/HookSpot/Point"},
};

INSTANTIATE_TEST_SUITE_P(Playrooms, Hooks, ::testing::ValuesIn(kHooks),
                         [](const ::testing::TestParamInfo<Hook>& info) { return std::string(info.param.hanger); });

// The laundry basket swallows what is put in it and sends it back where the room began.
class Bathroom : public RoomPlay, public ::testing::Test {};

TEST_F(Bathroom, ThePropPutInTheLaundryBasketReturnsToItsPlace) {
  json dump = play(3, drag(0.2, {0.9f, -3.4f}, {-1.4f, -0.3f}), 1.0);
  const json& soap = object(dump, "SmallSoap");
  EXPECT_NEAR(soap["position"][0].get<float>(), 0.9f, 1e-3);
  EXPECT_NEAR(soap["position"][1].get<float>(), -3.7f, 1e-3);
  EXPECT_NEAR(soap["localScale"][0].get<float>(), 1.0f, 1e-3);
  EXPECT_TRUE(heard(dump, "whoosh"));
  EXPECT_EQ(dump["statics"]["ItemMover"]["stop"], false);
}

}  // namespace
}  // namespace playrooms
