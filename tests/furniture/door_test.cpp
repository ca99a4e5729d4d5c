// Exit doors that lead to the next room by name, and cell doors whose gate slides with its lamps.
#include "furniture/cell_door_handler.h"
#include "furniture/door_scripts.h"
#include "furniture/furniture_fixture.h"
#include "platform/core/asset_files.h"
#include "platform/scene/scene_manager.h"

namespace playrooms::testing {
namespace {

class ExitDoorTest : public FurnitureRoom {
 protected:
  DoorScripts* door = nullptr;
  UiButton* next = nullptr;

  void SetUp() override {
    FurnitureRoom::SetUp();
    // Scene files are answered from memory: the one known path gives a room with a single object,
    // Kitchen, and other paths give nullopt. The path is resolved before comparing, because the
    // reader is asked with resolved paths.
    AssetFiles::setReader([](const std::string& path) -> std::optional<std::string> {
      if (path == AssetFiles::resolve("scenes/next_room.json")) return R"({"objects": [{"name": "Kitchen"}]})";
      return std::nullopt;
    });
    BuildList list;
    // The room's name differs from its file's name, so the door can only arrive by having kitchen
    // looked up in this list.
    list.scenes.push_back({5, "kitchen", "scenes/next_room.json"});
    world.system<SceneManager>().setBuildList(list);
  }
  // The reader is set for the whole process, and leaving this one in place would hide the real
  // files from later tests.
  void TearDown() override { AssetFiles::setReader(nullptr); }

  void exitDoor() {
    buildRoom();
    auto& o = world.createObject("ExitDoor");
    door = &o.addComponent<DoorScripts>();
    // Both pictures lie on the same spot, so one tap position serves for opening and closing.
    door->closeDoor = Ref<SceneObject>(&picture("Shut", {6, 0, 0}, {2.4f, 4.4f}));
    door->openDoor = Ref<SceneObject>(&picture("Open", {6, 0, 0}, {2.4f, 4.4f}));
    next = &world.createObject("NextButton").addComponent<UiButton>();
    door->nextButton = Ref<UiButton>(next);
    door->nextSceneName = "kitchen";
    door->openingSound = soundClip("door_open");
    door->closingSound = soundClip("door_close");
    sound->buttonClick = soundClip("click");
    // The first frame performs the silent close, so the pictures, button and sounds have to be set
    // before it.
    frame();
  }
};

TEST_F(ExitDoorTest, OpensShowsTheNextButtonAndLeadsToTheRoomByNameAfterTwoSeconds) {
  exitDoor();
  EXPECT_TRUE(door->closeDoor->activeSelf());
  EXPECT_FALSE(next->object().activeSelf()) << "no way out while the door is shut";
  EXPECT_TRUE(oneShots().empty()) << "the first close is silent";

  tap({6, 0});
  EXPECT_FALSE(door->closeDoor->activeSelf());
  EXPECT_TRUE(door->openDoor->activeSelf());
  EXPECT_TRUE(next->object().activeSelf());
  tap({6, 1});
  EXPECT_FALSE(next->object().activeSelf());
  // The third tap leaves the door open, so that the button is active again for the presses below.
  tap({6, 1});

  next->click();
  next->click();  // a second press starts nothing more
  EXPECT_EQ(GameManager::Instance(world).loading, 2);
  // Waiting 1.9 s and then 0.2 s puts the checks on either side of the two-second delay.
  runSeconds(1.9f);
  EXPECT_NE(world.findByPath("/ExitDoor"), nullptr) << "the room stays for 2 s";
  runSeconds(0.2f);
  // The old room's objects are gone from here on, so door and next must not be used any more.
  EXPECT_EQ(world.findByPath("/ExitDoor"), nullptr);
  EXPECT_NE(world.findByPath("/Kitchen"), nullptr);
  EXPECT_EQ(world.activeSceneName, "kitchen");
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"door_open", "door_close", "door_open", "click"}));
  expectNoErrors();
}

TEST_F(ExitDoorTest, TheDoorAnswersEvenWhileAnItemIsCarriedAndHoldsNoSwitch) {
  exitDoor();
  Interactable& ball = item("Ball", {0, 0, 0});
  frame();
  mover().selectedItem = Ref<SceneObject>(&ball.object());  // as while a second finger carries it
  GameManager::Instance(world).ForUI = true;
  down({6, 0});
  // Checked before the release: the door opens on the press.
  EXPECT_TRUE(door->openDoor->activeSelf()) << "the door reads no game flag";
  EXPECT_FALSE(panBlocked());
  EXPECT_FALSE(pickUpsBlocked());
  up();
}

class CellTest : public FurnitureRoom {
 protected:
  CellDoorHandler* cell = nullptr;
  Shelf bunk{};
  SceneObject* gate = nullptr;
  SceneObject* red = nullptr;
  SceneObject* green = nullptr;

  // A cell at the origin: the shut gate's tap box over the opening, the open cell's box over
  // the same place unless `apart`, lamps on top and a bunk with a cup inside.
  void cellRoom(bool startOpen, Vec3 openBoxAt = {1.55f, 2, 0}) {
    buildRoom();
    auto& o = world.createObject("Cell");
    cell = &o.addComponent<CellDoorHandler>();
    cell->isOpen = startOpen;
    gate = &picture("Gate", {0, 0, 0}, {3, 4.3f}, false, &o.node());
    // The gate's place has to agree with isOpen from the start; both are set before the frame at
    // the end runs the start-up.
    gate->node().setLocalPosition({startOpen ? CellDoorHandler::kOpenX : CellDoorHandler::kShutX, 2.14f, 0});
    cell->Gate = Ref<SceneObject>(gate);
    cell->CloseState = Ref<Collider>(picture("ShutBox", {1.55f, 2, 0}, {2.8f, 3.8f}, true).getComponent<Collider>());
    cell->OpenState = Ref<Collider>(picture("OpenBox", openBoxAt, {2.8f, 3.8f}, true).getComponent<Collider>());
    red = &picture("RedLamp", {1.15f, 4.6f, 0}, {1.2f, 1.3f});
    green = &picture("GreenLamp", {1.95f, 4.6f, 0}, {1.2f, 1.3f});
    cell->Redight = Ref<SceneObject>(red);
    cell->GreenLight = Ref<SceneObject>(green);
    cell->OpenSound = soundClip("gate_open");
    cell->CloseSound = soundClip("gate_close");
    // The shut box spans y from 0.1 to 3.9, so the bunk at y 1 lies behind it and a press there
    // meets both.
    bunk = shelfWithProp("Bunk", {1.55f, 1, 0});
    cell->AreaToEffect.emplace_back(bunk.collider());
    frame();
  }
  bool locked() { return !bunk.prop->isAllowToDrag && !bunk.collider()->enabled(); }
  // Not the opposite of locked(): with only one of the two restored, both are false.
  bool freed() { return bunk.prop->isAllowToDrag && bunk.collider()->enabled(); }
  float gateX() { return gate->node().localPosition().x; }
};

TEST_F(CellTest, TheGateSlidesOpenWithTheGreenLampAndShutWithTheRed) {
  cellRoom(false);
  runSeconds(0.6f);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(red->activeSelf());
  EXPECT_FALSE(green->activeSelf());
  EXPECT_TRUE(oneShots().empty()) << "a cell that starts locked is silent";

  down({1.55f, 1});
  EXPECT_EQ(held(), nullptr) << "the cup on the bunk cannot be taken through the bars";
  up();
  // The press that failed to take the cup is the one that opens the gate.
  EXPECT_TRUE(cell->isOpen);
  EXPECT_FALSE(red->activeSelf());
  // Falls within the slide; this wait and the 0.3 s below together outlast it.
  runSeconds(0.25f);
  EXPECT_TRUE(locked()) << "freed only once the gate has fully opened";
  tap({1.55f, 2});
  EXPECT_TRUE(cell->working);
  EXPECT_TRUE(cell->isOpen) << "taps wait while the gate slides";
  runSeconds(0.3f);
  EXPECT_NEAR(gateX(), CellDoorHandler::kOpenX, 1e-4);
  EXPECT_TRUE(freed());
  EXPECT_TRUE(green->activeSelf());

  tap({1.55f, 2});
  EXPECT_FALSE(cell->isOpen);
  EXPECT_TRUE(locked()) << "locked at once as the gate starts to close";
  EXPECT_FALSE(green->activeSelf());
  runSeconds(0.6f);
  EXPECT_NEAR(gateX(), CellDoorHandler::kShutX, 1e-4);
  EXPECT_TRUE(red->activeSelf());
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"gate_open", "gate_close"}));
  expectNoErrors();
}

TEST_F(CellTest, OneTapRunsOneSlideEvenWhereTheTwoBoxesMeet) {
  cellRoom(false);  // the open box lies over the shut one
  runSeconds(0.6f);
  // Were the tap also taken by the open box, a second slide would follow and gate_close would join
  // the sounds.
  tap({1.55f, 2});
  EXPECT_TRUE(cell->isOpen);
  runSeconds(0.6f);
  EXPECT_NEAR(gateX(), CellDoorHandler::kOpenX, 1e-4);
  EXPECT_TRUE(freed());
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"gate_open"}));
}

TEST_F(CellTest, ACellThatStartsOpenSoundsAtSceneStartAndIsFree) {
  cellRoom(true);
  // The sound is there after the single frame of cellRoom, whereas a cell that starts shut makes
  // none.
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"gate_open"}));
  runSeconds(0.6f);
  EXPECT_TRUE(freed());
  EXPECT_TRUE(green->activeSelf());
}

}  // namespace
}  // namespace playrooms::testing
