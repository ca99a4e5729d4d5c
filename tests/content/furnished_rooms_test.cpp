// The bathroom, the kitchen and the cell with their furniture, loaded from their scene files and
// played in process frame by frame with a child's taps and drags: every kind of door opens and
// shuts with its sound and locks what lies behind it, the cell's gate slides with its lamps, the
// devices switch with their pictures, particles and sounds, a prop sent home into a shut
// cupboard is locked there and comes out again, and every exit door leads to its room by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/register_all.h"
#include "furniture/cell_door_handler.h"
#include "furniture/curtain_handler.h"
#include "furniture/locker_object.h"
#include "input/camera_controller.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "menus/setting_popup.h"
#include "platform/memory/room_memory.h"
#include "platform/anim/anim_player.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/headless/scene_start.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_system.h"

namespace playrooms {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBathroom = 3, kKitchen = 4, kCell = 5;

// A screen as wide as a room, so that every piece of it is under the finger without a pan.
class FurnishedRoom : public ::testing::Test {
 protected:
  World world;

  static void SetUpTestSuite() { registerAllTypes(TypeRegistry::global()); }

  // `remembered` off: the room starts as designed even when this world has been in it before.
  void load(int buildIndex, bool remembered = true) {
    Prefs::global().close();  // never the player's own file
    if (!remembered) Prefs::global().setInt(RoomMemory::kPreferenceKey, 0);
    Log::clear();
    world.screen().width = 2520;
    world.screen().height = 900;
    setUpWorldSystems(world);
    ASSERT_EQ(loadStartSceneIndex(world, buildIndex), "");
    // Past the opening cover (it takes every touch for 1.5 s), the silent first closes and the
    // gate's first slide home.
    run(1.6f);
  }

  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.frame(kDt);
  }

  Vec2 screen(Vec2 at) {
    Vec3 s = Camera::main(world)->worldToScreenPoint({at.x, at.y, 0});
    return {s.x, s.y};
  }

  void tap(Vec2 at) {
    world.input().queueDown(0, screen(at));
    world.frame(kDt);
    world.input().queueUp(0);
    world.frame(kDt);
  }

  // Down on `from`, five moves to `to`, up, and time for a drop to land.
  void drag(Vec2 from, Vec2 to) {
    world.input().queueDown(0, screen(from));
    world.frame(kDt);
    for (int i = 1; i <= 5; ++i) {
      world.input().queueMove(0, screen({from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5}));
      world.frame(kDt);
    }
    world.input().queueUp(0);
    run(1.2f);
  }

  SceneObject& at(const std::string& path) {
    SceneObject* o = world.findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& part(const std::string& path) {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error(path + " lacks the component asked for");
    return *c;
  }
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  // Props are held by object, not by path: a path changes as soon as the prop moves.
  static bool free(SceneObject& item) { return item.getComponent<Interactable>()->isAllowToDrag; }
  static std::string parentOf(SceneObject& item) {
    Node* p = item.node().parent();
    return p ? p->object().path() : "";
  }

  // How many times a clip was started so far, as a one-shot or on a channel.
  int heard(const std::string& clip) {
    int n = 0;
    for (const auto& r : world.system<AudioSystem>().records())
      if ((r.action == "oneShot" || r.action == "play") && r.clip == "assets/sounds/" + clip + ".sound.json") ++n;
    return n;
  }

  void expectTheChildFree() {
    EXPECT_FALSE(ItemMover::stop(world));
    EXPECT_EQ(ItemMover::shared(world).selectedItem, nullptr);
    EXPECT_FALSE(CameraController::stop(world));
    for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
};

// ---------------------------------------------------------------------------------------------
// Doors of every kind: open, shut, an item behind them locked while shut and free once open.

enum class Kind { Swinging, Pictures, Curtain, Gate };

struct Door {
  const char* name;
  int room;
  Kind kind;
  const char* door;      // the object carrying the behaviour
  Vec2 openAt, closeAt;  // where a tap opens it, and where the open door is tapped to shut it
  float settle;          // seconds until a transition has ended
  const char* item;      // a prop that starts inside
  Vec2 grab;             // where that prop is pressed
  const char* openSound;
  const char* closeSound;
};

void PrintTo(const Door& d, std::ostream* os) { *os << d.name; }

const Door kDoors[] = {
    {"CabinetMirror", kBathroom, Kind::Swinging, "/Bathroom/Cabinet/CabinetDoor", {2.6f, 3.3f}, {1.05f, 3.3f}, 1.1f,
     "/Bathroom/Cabinet/TopShelf/Point/CabinetSoap", {2.15f, 4.1f}, "door_cupboard", "door_close_soft"},
    {"ShowerCurtain", kBathroom, Kind::Curtain, "/Bathroom/Shower/ShowerCurtain", {-11.0f, 1.0f}, {-12.6f, 1.0f}, 0.6f,
     "/Bathroom/Shower/Tray/Point[1]/ShowerShampoo", {-11.5f, -1.0f}, "curtain_swish", "curtain_swish"},
    {"Cupboard", kKitchen, Kind::Swinging, "/Kitchen/Counter/CupboardDoor[2]", {-4.3f, -1.25f}, {-3.05f, -1.25f}, 1.1f,
     "/Kitchen/Counter/Cupboard[2]/Point/Loaf", {-4.6f, -1.56f}, "door_cupboard", "door_close_soft"},
    {"MiddleCupboard", kKitchen, Kind::Swinging, "/Kitchen/Counter/CupboardDoor[1]", {-6.2f, -1.25f}, {-6.8f, -1.25f}, 1.1f,
     "/Kitchen/Counter/Cupboard[1]/Point[1]/CupboardPlate", {-5.9f, -1.6f}, "door_cupboard", "door_close_soft"},
    {"Drawer", kKitchen, Kind::Pictures, "/Kitchen/Counter/Drawer[1]", {-6.2f, -0.25f}, {-6.2f, -0.25f}, 0.3f,
     "/Kitchen/Counter/Drawer[1]/Inside/Point/DrawerCarrot", {-6.2f, 0.7f}, "drawer_slide", "drawer_slide"},
    {"Fridge", kKitchen, Kind::Pictures, "/Kitchen/Fridge/FridgeDoor", {-11.4f, 0.5f}, {-9.74f, 0.5f}, 0.3f,
     "/Kitchen/Fridge/BottomShelf/Point/FridgeCheese", {-11.9f, -0.36f}, "fridge_door", "fridge_door"},
    {"Oven", kKitchen, Kind::Pictures, "/Kitchen/Oven/OvenDoor", {-1.6f, -1.1f}, {-1.6f, -2.3f}, 0.3f,
     "/Kitchen/Oven/Rack/Point[1]/OvenCupcake", {-1.15f, -0.7f}, "oven_door", "oven_door"},
    {"CellGate", kCell, Kind::Gate, "/Cell/CellBlock/GateRail", {-5.45f, 1.0f}, {-5.45f, 1.0f}, 0.6f,
     "/Cell/CellBlock/Bunk/Mattress/Point/BunkBlanket", {-5.95f, -0.58f}, "gate_slide", "gate_clank"},
};

class Doors : public FurnishedRoom, public ::testing::WithParamInterface<Door> {
 protected:
  // Every other door of the room is still shut: no tap on this one reached a neighbour's.
  void expectTheOthersShut() {
    for (SceneObject* root : world.rootObjects()) {
      for (LockerObject* l : root->getComponentsInChildren<LockerObject>(true)) {
        if (l->object().path() == GetParam().door || l->ForWindows) continue;
        EXPECT_EQ(l->CurrentState(), lockerState::close) << l->object().path() << " moved too";
      }
    }
  }

  bool isOpen() {
    const Door& d = GetParam();
    switch (d.kind) {
      case Kind::Swinging:
      case Kind::Pictures: return part<LockerObject>(d.door).CurrentState() == lockerState::open;
      case Kind::Curtain: return part<CurtainHandler>(d.door).CurrentState() == curtainState::open;
      case Kind::Gate: return part<CellDoorHandler>(d.door).isOpen;
    }
    return false;
  }
};

TEST_P(Doors, ATapOpensAndShutsWithItsSoundAndWhatIsInsideIsFreeOnlyWhileOpen) {
  const Door& d = GetParam();
  load(d.room);
  SceneObject& item = at(d.item);
  const std::string home = parentOf(item);
  ASSERT_FALSE(isOpen());
  EXPECT_FALSE(free(item));
  EXPECT_EQ(heard(d.closeSound), 0) << "the first close at scene start is silent";

  int opens = heard(d.openSound);
  tap(d.openAt);
  run(d.settle);
  EXPECT_TRUE(isOpen());
  EXPECT_TRUE(free(item));
  EXPECT_EQ(heard(d.openSound), opens + 1) << "one tap, one opening";
  expectTheOthersShut();

  int closes = heard(d.closeSound);
  tap(d.closeAt);
  world.frame(kDt);
  EXPECT_FALSE(free(item)) << "locked the moment it starts to shut";
  run(d.settle);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(heard(d.closeSound), closes + 1) << "one tap, one closing";
  expectTheOthersShut();

  // Left inside a shut door, the prop stays put under a child's finger...
  drag(d.grab, {0, -3.6f});
  run(d.settle);
  EXPECT_EQ(parentOf(item), home);
  // ...and comes out once the door is open again.
  if (!isOpen()) tap(d.openAt);
  run(d.settle);
  ASSERT_TRUE(isOpen());
  drag(d.grab, {0, -3.6f});
  EXPECT_NE(parentOf(item), home) << d.item << " could not be taken out";
  EXPECT_LT(item.node().position().y, -1.7f) << "it should lie on the floor";
  expectTheChildFree();
}

INSTANTIATE_TEST_SUITE_P(Rooms, Doors, ::testing::ValuesIn(kDoors),
                         [](const ::testing::TestParamInfo<Door>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST_F(FurnishedRoom, TheCellGateSlidesWithItsLampsAndLocksTheBunkUntilFullyOpen) {
  load(kCell);
  const std::string rail = "/Cell/CellBlock/GateRail";
  SceneObject& blanket = at("/Cell/CellBlock/Bunk/Mattress/Point/BunkBlanket");
  auto gateX = [&] { return at(rail + "/CellGate").node().localPosition().x; };
  EXPECT_NEAR(gateX(), 1.55f, 1e-3);
  EXPECT_TRUE(shown(rail + "/RedOn"));
  EXPECT_FALSE(shown(rail + "/GreenOn"));

  tap({-5.45f, 1.0f});
  run(0.2f);
  EXPECT_GT(gateX(), -1.37f);
  EXPECT_LT(gateX(), 1.55f);
  EXPECT_FALSE(shown(rail + "/RedOn")) << "red goes out as the gate leaves";
  EXPECT_FALSE(shown(rail + "/GreenOn")) << "green waits for the gate to be fully open";
  EXPECT_FALSE(free(blanket));
  tap({-5.45f, 1.0f});  // a tap while it slides is not a second transition
  run(0.4f);
  EXPECT_NEAR(gateX(), -1.37f, 1e-3);
  EXPECT_TRUE(shown(rail + "/GreenOn"));
  EXPECT_TRUE(free(blanket));
  EXPECT_TRUE(part<CellDoorHandler>(rail).isOpen);

  tap({-5.45f, 1.0f});
  EXPECT_FALSE(free(blanket));
  EXPECT_FALSE(shown(rail + "/GreenOn"));
  run(0.6f);
  EXPECT_NEAR(gateX(), 1.55f, 1e-3);
  EXPECT_TRUE(shown(rail + "/RedOn"));
  EXPECT_EQ(heard("gate_slide"), 1);
  EXPECT_EQ(heard("gate_clank"), 1);
  expectTheChildFree();
}

// The keys from the hook, held to the gate's padlock, open it with a click and the gate slides as
// at a tap; spare keys lying on the bunk, which the lock passes over as the gate shuts, open
// nothing.
TEST_F(FurnishedRoom, TheKeysHeldToThePadlockOpenTheCell) {
  load(kCell);
  const CellDoorHandler& cell = part<CellDoorHandler>("/Cell/CellBlock/GateRail");
  const Vec2 lock = {-4.32f, 0.3f};  // where a key's ring, held by its top, covers the padlock
  tap({-5.45f, 1.0f});
  run(0.7f);
  ASSERT_TRUE(cell.isOpen);
  SceneObject& spare = at("/Cell/SpareKeys");
  drag({-4.95f, -0.8f}, {0.0f, -3.0f});  // the book off the bunk, to make room
  drag({4.6f, -2.9f}, {-4.95f, -0.4f});  // the keys onto the bunk, right behind the lock's place
  ASSERT_EQ(parentOf(spare), "/Cell/CellBlock/Bunk/Mattress/Point[1]");
  tap({-5.45f, 1.0f});
  run(0.7f);
  EXPECT_FALSE(cell.isOpen) << "a key lying in the lock's way opens nothing";
  EXPECT_EQ(heard("cell_padlock_unlock"), 0);

  world.input().queueDown(0, screen({7.5f, 0.5f}));  // the keys on the hook
  world.frame(kDt);
  for (int i = 1; i <= 6; ++i) {
    world.input().queueMove(0, screen({7.5f + (lock.x - 7.5f) * i / 6, 0.5f + (lock.y - 0.5f) * i / 6}));
    world.frame(kDt);
  }
  run(0.2f);
  EXPECT_TRUE(cell.isOpen) << "the key in the lock opens the gate while still held";
  EXPECT_EQ(heard("cell_padlock_unlock"), 1);
  EXPECT_EQ(heard("gate_slide"), 2);
  run(0.5f);
  world.input().queueUp(0);
  run(1.2f);
  EXPECT_NEAR(at("/Cell/CellBlock/GateRail/CellGate").node().localPosition().x, CellDoorHandler::kOpenX, 1e-3);
  EXPECT_EQ(heard("cell_padlock_unlock"), 1) << "one turn of the key";
  expectTheChildFree();
}

// The guard's radio plays its tune at a tap, its notes rising, and stops at the next.
TEST_F(FurnishedRoom, TheGuardsRadioPlaysItsTuneAtATapAndStopsAtTheNext) {
  load(kCell);
  const AudioChannel& radio = part<AudioChannel>("/Cell/GuardDesk/Radio");
  tap({3.0f, 0.5f});
  EXPECT_TRUE(radio.isPlaying());
  EXPECT_EQ(radio.clip->path, "assets/sounds/radio_tune_loop.sound.json");
  EXPECT_TRUE(shown("/Cell/GuardDesk/Radio/On")) << "lit, with its notes";
  run(1.0f);
  EXPECT_FALSE(part<ParticleEmitter>("/Cell/GuardDesk/Radio/On/Notes").particles().empty());
  tap({3.0f, 0.5f});
  EXPECT_FALSE(radio.isPlaying());
  EXPECT_FALSE(shown("/Cell/GuardDesk/Radio/On"));
  expectTheChildFree();
}

// A prop whose place is in the mirror cabinet, sent home by the laundry basket, takes the lock of
// the cabinet as it is then: locked in while the door is shut and free again once it opens, free
// at once while the door stands open. Never lost for good, never stuck in an open cabinet.
TEST_F(FurnishedRoom, APropSentHomeIntoTheCabinetTakesTheDoorsLockAsItIsThen) {
  for (bool shut : {true, false}) {
    SCOPED_TRACE(shut ? "door shut" : "door open");
    load(kBathroom, /*remembered=*/false);  // each round from the designed room
    SceneObject& soap = at("/Bathroom/Cabinet/TopShelf/Point/CabinetSoap");
    const std::string home = "/Bathroom/Cabinet/TopShelf/Point";
    auto& door = part<LockerObject>("/Bathroom/Cabinet/CabinetDoor");
    tap({2.6f, 3.3f});
    run(1.1f);
    drag({2.15f, 4.1f}, {5.0f, -3.6f});  // to a bare stretch of floor
    ASSERT_NE(parentOf(soap), home);
    if (shut) {
      tap({1.05f, 3.3f});
      run(1.1f);
    }
    ASSERT_EQ(door.CurrentState(), shut ? lockerState::close : lockerState::open);

    Vec3 onFloor = soap.node().position();
    drag({onFloor.x, onFloor.y + 0.4f}, {-1.4f, -0.3f});  // into the laundry basket
    run(1.0f);
    EXPECT_EQ(parentOf(soap), home);
    EXPECT_EQ(free(soap), !shut);

    if (shut) {
      tap({2.6f, 3.3f});
      run(1.1f);
    }
    EXPECT_TRUE(free(soap));
    drag({2.15f, 4.1f}, {5.0f, -3.6f});
    EXPECT_NE(parentOf(soap), home) << "it could not be taken out again";
    expectTheChildFree();
  }
}

TEST_F(FurnishedRoom, TheKitchenShuttersFoldBackForGoodAndGiveTheTouchBack) {
  load(kKitchen);
  tap({9.0f, 1.6f});
  run(0.3f);
  tap({9.0f, 1.6f});
  run(0.3f);
  EXPECT_FALSE(shown("/Kitchen/Window/WindowShutters"));
  EXPECT_TRUE(shown("/Kitchen/Window/ShuttersOpen"));
  EXPECT_EQ(heard("door_cupboard"), 1);
  expectTheChildFree();
}

// ---------------------------------------------------------------------------------------------
// Devices: a press switches the pictures, the particles and the sound on, a second one off.

struct Device {
  const char* name;
  int room;
  const char* path;
  Vec2 pressAt;
  std::vector<std::string> shownWhileOn;
  const char* drops;     // a particle effect that runs while on, or null
  const char* loop;      // the channel that loops while on, or null
  const char* loopClip;  // what it loops
  const char* click;     // a sound played on every press, or null
  const char* animated;  // an AnimPlayer that runs while on, or null
};

void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

const Device kDevices[] = {
    {"BathTap", kBathroom, "/Bathroom/Bathtub/Tap", {-4.8f, 0.5f}, {"./On", "./Water", "/Bathroom/Bathtub/Foam"},
     "./Drops", "./Running", "water_loop", "tap_on", nullptr},
    {"SinkTap", kBathroom, "/Bathroom/Sink/Tap", {2.1f, 0.9f}, {"./On", "./Water"}, "./Drops", "./Running",
     "tap_water_loop", "tap_on", nullptr},
    {"Shower", kBathroom, "/Bathroom/Shower/ShowerSwitch", {-9.6f, 1.8f},
     {"./On", "/Bathroom/Shower/Spray", "/Bathroom/Shower/Steam"},
     nullptr, ".", "shower_loop", nullptr, "/Bathroom/Shower/Spray"},
    {"CeilingLamp", kKitchen, "/Kitchen/CeilingLamp", {3.6f, 2.75f}, {"./On", "./Glow"}, nullptr, nullptr, nullptr,
     "lamp_click", nullptr},
    {"DeskLamp", kCell, "/Cell/GuardDesk/DeskLamp", {0.1f, 1.0f}, {"./On", "./Glow"}, nullptr, nullptr, nullptr,
     "lamp_click", nullptr},
};

class Devices : public FurnishedRoom, public ::testing::WithParamInterface<Device> {
 protected:
  std::string path(const std::string& relative) {
    const std::string base = GetParam().path;
    if (relative == ".") return base;
    return relative.rfind("./", 0) == 0 ? base + relative.substr(1) : relative;
  }
  void expectState(bool on) {
    const Device& d = GetParam();
    for (const std::string& o : d.shownWhileOn) EXPECT_EQ(shown(path(o)), on) << o;
    if (d.drops) {
      auto& drops = part<ParticleEmitter>(path(d.drops));
      EXPECT_EQ(drops.isPlaying(), on);
      if (on) {
        EXPECT_FALSE(drops.particles().empty()) << "no drops fall";
      }
    }
    if (d.loop) {
      auto& channel = part<AudioChannel>(path(d.loop));
      EXPECT_EQ(channel.isPlaying(), on);
    }
    if (d.animated) {
      EXPECT_EQ(part<AnimPlayer>(d.animated).enabled(), on);
    }
  }
};

TEST_P(Devices, APressSwitchesItOnWithItsEffectsAndAnotherOff) {
  const Device& d = GetParam();
  load(d.room);
  expectState(false);
  tap(d.pressAt);
  run(0.3f);
  expectState(true);
  if (d.loopClip) {
    EXPECT_EQ(heard(d.loopClip), 1);
  }
  tap(d.pressAt);
  run(0.3f);
  expectState(false);
  if (d.click) {
    EXPECT_EQ(heard(d.click), 2) << "a click on each press";
  }
  expectTheChildFree();
}

INSTANTIATE_TEST_SUITE_P(Rooms, Devices, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The rooms lead on round a loop: bathroom, kitchen, cell, bathroom.

struct Exit {
  int room;
  Vec2 door;
  const char* next;
};

void PrintTo(const Exit& e, std::ostream* os) { *os << e.next; }

const Exit kExits[] = {{kBathroom, {11.6f, 0}, "kitchen"}, {kKitchen, {11.9f, 0}, "cell"}, {kCell, {11.9f, 0}, "bathroom"}};

class Exits : public FurnishedRoom, public ::testing::WithParamInterface<Exit> {};

TEST_P(Exits, TheOpenDoorsButtonLeadsToTheNextRoomByNameAfterTwoSeconds) {
  const Exit& e = GetParam();
  load(e.room);
  const std::string name = world.system<SceneManager>().activeSceneName();
  EXPECT_FALSE(shown("/Canvas/Safe/Next"));
  tap(e.door);
  world.frame(kDt);
  ASSERT_TRUE(shown("/Canvas/Safe/Next")) << "the way out shows with the door open";

  auto rect = world.system<UiSystem>().rectOf(at("/Canvas/Safe/Next"));
  ASSERT_TRUE(rect);
  world.input().queueDown(0, {rect->x + rect->width / 2, rect->y + rect->height / 2});
  world.frame(kDt);
  world.input().queueUp(0);
  world.frame(kDt);
  run(1.8f);
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), name) << "the room waits 2 s";
  run(0.4f);
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), e.next);
  for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(FurnishedRoom, TheNextArrowDimsUnderTheOpenPopupWhereItCannotBePressed) {
  load(kKitchen);
  tap({11.9f, 0});  // the exit door opens and the arrow comes up
  world.frame(kDt);
  ASSERT_TRUE(shown("/Canvas/Safe/Next"));
  auto arrow = world.system<UiSystem>().rectOf(at("/Canvas/Safe/Next"));
  ASSERT_TRUE(arrow);
  const Vec2 middle{arrow->x + arrow->width / 2, arrow->y + arrow->height / 2};
  EXPECT_EQ(world.system<UiSystem>().hitTest(middle), &at("/Canvas/Safe/Next"));
  SettingPopup::onMainCamera(world)->settingPanelOpen();
  world.frame(kDt);
  EXPECT_EQ(world.system<UiSystem>().hitTest(middle), &at("/Canvas/Safe/SettingsPopup/Dim"))
      << "the popup's shade lies over the arrow";
}

INSTANTIATE_TEST_SUITE_P(Rooms, Exits, ::testing::ValuesIn(kExits),
                         [](const ::testing::TestParamInfo<Exit>& info) { return std::string(info.param.next); });

}  // namespace
}  // namespace playrooms
