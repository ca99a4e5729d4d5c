// The play stations through frames and presses: the oven bakes a dish behind its locked door,
// the bubble machine takes the colour of what touches it, the fire place lights only with wood,
// and the paper is drawn in by the pencil and rubbed out by the eraser.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "activities/activities_types.h"
#include "activities/for_baking.h"
#include "activities/for_bublle_machine.h"
#include "activities/for_fire_area.h"
#include "activities/for_paper_collision.h"
#include "furniture/furniture_types.h"
#include "furniture/locker_object.h"
#include "items/room_fixture.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/node.h"

namespace playrooms::testing {
namespace {

// Gives a sprite a path and a size without loading an image, so the tests can tell pictures apart
// by comparing the path.
Sprite picture(const std::string& path) {
  auto s = std::make_shared<SpriteAsset>();
  s->path = path;
  s->pixelWidth = 100;
  s->pixelHeight = 100;
  return s;
}

// Room's own set-up runs first, then the furniture and activity types are registered, and the room
// is built last, so the types are known by the time anything is placed in it.
class StationsTest : public Room {
 protected:
  void SetUp() override {
    Room::SetUp();
    registerFurnitureTypes(TypeRegistry::global());
    registerActivityTypes(TypeRegistry::global());
    buildRoom();
  }
  // Reads the log as it stands at the call, so it belongs at the end of a test, where an error
  // logged by an earlier step is still caught.
  void expectNoErrors() {
    for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
  // True if either one is stopped. A false result therefore proves that both are free, but a true
  // one does not tell which is held; a test that needs both held has to ask them separately.
  bool stopsSet() { return CameraController::stop(world) || ItemMover::stop(world); }
  // A small object with a trigger box, for an item that touches a station.
  SceneObject& toucher(const std::string& name, const std::string& tag, Vec2 at) {
    auto& o = world.createObject(name);
    o.tag = tag;
    o.node().setPosition({at.x, at.y, 0});
    // Half a unit wide, so it reaches 0.25 from its centre. Parked at x = 6 it starts at 5.75,
    // well clear of a station 3 wide, which ends at 1.5.
    o.addComponent<BoxCollider>().setSize({0.5f, 0.5f});
    return o;
  }
  void moveTo(SceneObject& o, Vec2 at) { o.node().setPosition({at.x, at.y, 0}); }
};

// ---- oven ----

class OvenTest : public StationsTest {
 protected:
  ForBaking* oven = nullptr;
  LockerObject* door = nullptr;
  // Stays null when the oven is built without a dish, so dishPicture() may be called only after
  // buildOven(true).
  Interactable* dish = nullptr;
  Node* inside = nullptr;
  static constexpr Vec2 kOven{0, 0};
  // The oven covers x from -1.5 to 1.5 and the door, 1 wide, from 2.5 to 3.5, so a tap on one
  // cannot land on the other.
  static constexpr Vec2 kDoor{3, 0};

  // The oven (3 x 3) with its door to the right (a swinging locker, shut at start) and, when
  // asked, a dish on the point inside.
  void buildOven(bool withDish) {
    auto& o = world.createObject("Oven");
    o.addComponent<SpriteView>().sprite = boxSprite(3, 3);
    o.addComponent<BoxCollider>().setSize({3, 3});
    PlacingObjectData& shelf = area("OvenShelf", {kOven.x, kOven.y, 0}, {2, 1}, {{0, 0, 0}});
    // The shelf has a single point; its node is both the dish's parent and the place the oven is
    // told to look in.
    inside = shelf.arrayOfPoints[0].get();
    if (withDish) {
      dish = &item("Dish", {0, 0, 0}, {10}, 0.8f, inside);
      // The dish is created straight under the point instead of being dropped there by a drag, so
      // its placed flag is set by hand.
      dish->ChildOfPAO = true;
    }
    auto& d = world.createObject("Door");
    d.node().setPosition({kDoor.x, kDoor.y, 0});
    d.addComponent<BoxCollider>().setSize({1, 3});
    door = &d.addComponent<LockerObject>();
    door->rotationAngleY = 110;
    door->arrayOfAreaUnderConsidration.emplace_back(shelf.object().getComponent<Collider>());
    auto& overlay = world.createObject("Overlay", &o.node());
    oven = &o.addComponent<ForBaking>();
    // The references are filled in after the component is added but before the frames below, so no
    // frame runs with them unset.
    oven->OvenPlacingArea = Ref<Node>(inside);
    oven->ovenDoor = Ref<LockerObject>(door);
    oven->Chicken = Ref<SpriteView>(&overlay.addComponent<SpriteView>());
    oven->BakedChicken = picture("dishes/baked");
    // Lets the oven's update find the dish and the shut door, so that hasChild and the tap zone
    // are settled before a test presses anything.
    frames(2);
  }
  // The overlay works as the bake's progress: its alpha climbs towards 1 while baking and drops
  // back to 0 at the end.
  float overlayAlpha() { return oven->Chicken->color.a; }
  std::string dishPicture() { return dish->object().getComponent<SpriteView>()->sprite->path; }
  void tap(Vec2 at) {
    down(at);
    up();
  }
  // The tap zone is off, and a press there starts nothing and holds nothing.
  void expectNoBaking() {
    EXPECT_FALSE(oven->myCollider->enabled());
    tap(kOven);
    EXPECT_FALSE(oven->startBaking);
    EXPECT_FALSE(stopsSet());
    EXPECT_TRUE(door->enabled()) << "the door still opens and closes";
    // Five seconds outlast a whole 4 s bake, so an error logged at any stage of one would be in
    // the log for the check below.
    runSeconds(5);
    EXPECT_EQ(overlayAlpha(), 0);
    expectNoErrors();
  }
};

TEST_F(OvenTest, APressBakesTheDishBehindTheLockedDoorForFourSecondsThenOpensIt) {
  buildOven(true);
  EXPECT_TRUE(oven->hasChild);
  EXPECT_TRUE(oven->myCollider->enabled()) << "a dish in the shut oven makes it ready";
  tap(kOven);
  EXPECT_TRUE(oven->startBaking);
  EXPECT_FALSE(stopsSet()) << "the release gives panning and dragging back";
  runSeconds(1);
  tap(kDoor);
  EXPECT_EQ(door->CurrentState(), lockerState::close) << "the door cannot be opened while baking";
  // With the second before it this makes 3.6 s of the 4 s bake. An overlay that fades in evenly
  // stands near 3.6 / 4 = 0.9, and the bounds of 0.85 and 1 leave room for frames spent on the
  // taps.
  runSeconds(2.6f);
  EXPECT_LT(overlayAlpha(), 1);
  EXPECT_GT(overlayAlpha(), 0.85f);
  EXPECT_EQ(dishPicture(), "test/box");
  // Reaches the 4 s mark. The end of the bake swaps the dish's picture, clears the overlay, and
  // opens and unlocks the door together, so the checks below need no frame between them.
  runSeconds(0.4f);
  EXPECT_FALSE(oven->startBaking);
  EXPECT_EQ(dishPicture(), "dishes/baked");
  EXPECT_EQ(overlayAlpha(), 0);
  EXPECT_EQ(door->CurrentState(), lockerState::open);
  EXPECT_TRUE(door->enabled());
  // hasChild is refreshed by the oven's update, which needs a frame to see the open door. The dish
  // is still on its point, so hasChild means a dish behind a shut door, not just a dish.
  frame();
  EXPECT_FALSE(oven->hasChild);
  EXPECT_FALSE(oven->myCollider->enabled()) << "the open door leaves the oven idle";
  expectNoErrors();
}

TEST_F(OvenTest, TheBakeShowsThroughTheShutDoorAsAGlowAndATurningDial) {
  buildOven(true);
  auto& glow = world.createObject("Glow", &oven->node()).addComponent<SpriteView>();
  Node& dial = world.createObject("Dial", &oven->node()).node();
  // The light and the dial are optional: the other oven tests leave both unset and the bake still
  // runs.
  oven->ovenLight = Ref<SpriteView>(&glow);
  oven->timerDial = Ref<Node>(&dial);
  frame();
  // The z angle grows anticlockwise, so it is taken from 360: z = 270 reads as 90 clockwise. The
  // remainder turns the 360 of a dial at rest into 0.
  auto dialTurn = [&] { return std::fmod(360 - dial.localEulerAngles().z, 360.0f); };  // clockwise degrees
  tap(kOven);
  std::set<float> glows;
  float turned = 0;
  // Stopping short of the full turn matters: at 4 s the dial returns to 0, and the check that it
  // only turns on would fail.
  for (int i = 0; i < 200; ++i) {  // 3.3 s of the 4 s bake
    frame();
    glows.insert(glow.color.a);
    EXPECT_GE(glow.color.a, 0.6f);
    EXPECT_LE(glow.color.a, 0.95f);
    // Half a degree of slack absorbs rounding in the conversion to angles.
    EXPECT_GE(dialTurn() + 0.5f, turned) << "the dial only turns on, clockwise";
    turned = dialTurn();
  }
  EXPECT_GT(glows.size(), 20u) << "the glow flickers";
  // 200 frames at 60 a second are 3.33 s, or 300 degrees; the expected value for 3.3 s is 297, so
  // a tolerance of 6 covers the difference and a frame or two more.
  EXPECT_NEAR(turned, 360 * 3.3f / 4, 6) << "a full turn over the 4 s bake";
  runSeconds(1);
  EXPECT_EQ(dishPicture(), "dishes/baked");
  EXPECT_EQ(glow.color.a, 0) << "the light goes out with the ding";
  EXPECT_NEAR(dial.localEulerAngles().z, 0, 1e-3) << "and the dial is back at rest";
  expectNoErrors();
}

TEST_F(OvenTest, TheValidatorNamesABakedPictureThatWouldNotFitWhereTheDishStood) {
  buildOven(true);  // the dish is drawn 0.8 x 0.8 units
  auto problems = [&](Sprite baked) {
    oven->BakedChicken = std::move(baked);
    std::vector<CheckProblem> out;
    // Runs the checks registered with the component's type directly, without stepping a frame. The
    // list is new on every call, so problems from an earlier picture are not counted again, while
    // the picture itself stays set on the oven.
    for (const TypeCheck& run : oven->type().checks) run(*oven, out);
    return out;
  };
  // A height of 0.85 against 0.8 is about 6 % over and passes; the 1.6 below is twice the dish's
  // width and gives one problem.
  EXPECT_TRUE(problems(boxSprite(0.8f, 0.85f)).empty()) << "a cake may rise a little";
  auto found = problems(boxSprite(1.6f, 0.8f));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].field, "BakedChicken");
  EXPECT_NE(found[0].message.find("1.6 x 0.8 units, but the dish /OvenShelf/Point/Dish is 0.8 x 0.8"), std::string::npos)
      << found[0].message;
}

TEST_F(OvenTest, AHeldPressKeepsPanningAndDraggingStoppedUntilItsRelease) {
  buildOven(true);
  down(kOven);
  // Half a second past the end of the bake, which shows that the stops belong to the finger and
  // not to the bake. Both are then asked one by one, since stopsSet() would pass with just one of
  // them.
  runSeconds(4.5f);
  EXPECT_EQ(dishPicture(), "dishes/baked");
  EXPECT_TRUE(CameraController::stop(world));
  EXPECT_TRUE(ItemMover::stop(world)) << "baking has ended but the finger is still down";
  up();
  EXPECT_FALSE(stopsSet());
}

TEST_F(OvenTest, APressMeantForTheUiDoesNotBake) {
  buildOven(true);
  // Set before the press, so the oven must turn it down from the start: no bake, no stops, and no
  // lock on the door.
  GameManager::Instance(world).ForUI = true;
  tap(kOven);
  EXPECT_FALSE(oven->startBaking);
  EXPECT_FALSE(stopsSet());
  EXPECT_TRUE(door->enabled());
}

TEST_F(OvenTest, AnEmptyOvenTakesNoPress) {
  // The door is shut here, so the missing dish alone keeps the tap zone off.
  buildOven(false);
  expectNoBaking();
}

TEST_F(OvenTest, OpeningTheDoorBeforeThePressLeavesTheOvenIdle) {
  buildOven(true);
  tap(kDoor);
  // The oven needs a frame to see the open door and switch its tap zone off. The dish is still
  // inside, so the door alone makes the difference.
  frame();
  expectNoBaking();
}

TEST_F(OvenTest, ADishTakenOutDuringBakingLeavesTheOvenToFinishCleanly) {
  buildOven(true);
  tap(kOven);
  runSeconds(1);
  // Takes the dish off the oven's point but keeps the item in the world, so its picture can still
  // be read afterwards.
  dish->node().setParent(nullptr);
  // 1 + 3.5 = 4.5 s, past the 4 s bake. Removing the dish does not cancel it: the time runs out,
  // the door is opened and unlocked, and just the change of picture is skipped.
  runSeconds(3.5f);
  EXPECT_FALSE(oven->startBaking);
  EXPECT_EQ(dishPicture(), "test/box") << "only a dish inside is baked";
  EXPECT_EQ(door->CurrentState(), lockerState::open);
  EXPECT_TRUE(door->enabled());
  EXPECT_EQ(overlayAlpha(), 0);
  expectNoErrors();
}

// ---- bubble machine, fire place, paper ----

TEST_F(StationsTest, BubblesTakeTheColourOfTheLastColouredItemThatTouchedTheMachine) {
  auto& m = world.createObject("BubbleMachine");
  m.addComponent<BoxCollider>().setSize({2, 2});
  m.getComponent<BoxCollider>()->setIsTrigger(true);
  auto& machine = m.addComponent<ForBublleMachine>();
  machine.myBubbles = Ref<ParticleEmitter>(&m.addComponent<ParticleEmitter>());
  machine.BlueColor = {0, 0, 1, 1};
  machine.RedColor = {1, 0, 0, 1};
  machine.PurpleColor = {0.5f, 0, 0.5f, 1};
  machine.GreenColor = {0, 1, 0, 1};
  // Read before anything touches the machine, because the untagged bottle is expected to leave
  // this colour as it is.
  const Color start = machine.myBubbles->startColor;
  struct Case {
    const char* tag;
    Color expected;
  };
  // The order matters, since each case starts from the colour the one before it left. The lighter
  // follows green to show that a tag without a colour keeps the last one and does not bring back
  // the first.
  const Case cases[] = {
      {"Untagged", start}, {"Blue", machine.BlueColor}, {"Green", machine.GreenColor},
      {"Lighter", machine.GreenColor}, {"Purple", machine.PurpleColor}, {"Red", machine.RedColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    SceneObject& bottle = toucher(std::string("Bottle") + c.tag, c.tag, {0, 0});
    frames(3);
    EXPECT_EQ(machine.myBubbles->startColor, c.expected);
    // The bottles are not destroyed, so each is moved out of the machine before the next one
    // arrives; otherwise two would touch it at once.
    moveTo(bottle, {8, 0});
    frames(2);
  }
}

TEST_F(StationsTest, TheLighterLightsTheFirePlaceOnlyWithWoodInOneOfItsPlaces) {
  auto& f = world.createObject("FirePlace");
  f.addComponent<BoxCollider>().setSize({3, 2});
  f.getComponent<BoxCollider>()->setIsTrigger(true);
  auto& fire = f.addComponent<ForFireArea>();
  fire.Fire = Ref<ParticleEmitter>(&world.createObject("Flames", &f.node()).addComponent<ParticleEmitter>());
  auto& left = world.createObject("LeftLog", &f.node());
  auto& right = world.createObject("RightLog", &f.node());
  fire.checkForChild = {Ref<SceneObject>(&left), Ref<SceneObject>(&right)};
  SceneObject& lighter = toucher("Lighter", "Lighter", {6, 0});
  frames(2);

  moveTo(lighter, {0, 0});
  frames(3);
  EXPECT_FALSE(fire.Fire->isPlaying()) << "no wood, no fire";
  // Taken away before the wood arrives, so that the later touch is a new one.
  moveTo(lighter, {6, 0});
  frames(2);

  // A plain child object without components is enough for the place to count as filled.
  world.createObject("Wood", &right.node());
  frames(2);
  EXPECT_TRUE(fire.CanBurn);
  moveTo(lighter, {0, 0});
  // Exactly one frame: lighting the fire clears CanBurn, and the next frame's look at the places
  // sets it again, so a longer wait would miss the false value.
  frame();
  EXPECT_TRUE(fire.Fire->isPlaying()) << "wood in the second place is enough";
  EXPECT_FALSE(fire.CanBurn);
  frame();
  EXPECT_TRUE(fire.CanBurn) << "the wood is found again: the fire can be lit once more";
}

TEST_F(StationsTest, ThePencilDrawsThePictureInAndTheEraserRubsItOutAndChangesABlankSheet) {
  auto& p = world.createObject("Paper");
  auto& view = p.addComponent<SpriteView>();
  // Starts fully transparent, which is what a blank sheet means here; the picture's alpha is how
  // far it has been drawn.
  view.color = {1, 1, 1, 0};
  p.addComponent<BoxCollider>().setSize({3, 2});
  p.getComponent<BoxCollider>()->setIsTrigger(true);
  auto& paper = p.addComponent<ForPaperCollision>();
  for (const char* name : {"pictures/cat", "pictures/house", "pictures/sun", "pictures/boat"})
    paper.myChangingImages.push_back(picture(name));
  SceneObject& pencil = toucher("Pencil", "Pencile", {6, 0});
  SceneObject& eraser = toucher("Eraser", "Eraser", {6, 3});
  frame();
  ASSERT_TRUE(view.sprite) << "a picture is chosen at start";

  moveTo(pencil, {0, 0});
  // Half drawn after 2 s means 0.25 of alpha a second, so the sheet is full at 4 s. The 2.2 s that
  // follow run past that point and show that drawing stops just above 1.
  runSeconds(2);
  EXPECT_NEAR(view.color.a, 0.5f, 0.02f);
  runSeconds(2.2f);
  EXPECT_GE(view.color.a, 1);
  EXPECT_LT(view.color.a, 1.01f);
  moveTo(pencil, {6, 0});

  moveTo(eraser, {0, 0});
  // The eraser works twice as fast, 0.5 a second: half is left after 1 s and nothing after 2 s, so
  // 2.1 s in total reach the blank sheet.
  runSeconds(1);
  EXPECT_NEAR(view.color.a, 0.5f, 0.02f);
  runSeconds(1.1f);
  EXPECT_LE(view.color.a, 0);
  std::set<std::string> seen;
  // Collects distinct paths over 20 frames, so the same picture coming up twice in a row does no
  // harm.
  for (int i = 0; i < 20; ++i) {
    frame();
    seen.insert(view.sprite->path);
  }
  EXPECT_GT(seen.size(), 1u) << "a blank sheet under the eraser keeps getting new pictures";
  // The eraser has to leave before the path is noted, because the picture keeps changing while it
  // rests on a blank sheet.
  moveTo(eraser, {6, 3});
  frames(3);
  std::string last = view.sprite->path;
  moveTo(pencil, {0, 0});
  // One second of drawing gives about 0.25, hence the bound of 0.2 below.
  runSeconds(1);
  EXPECT_EQ(view.sprite->path, last) << "the pencil draws in the last picture";
  EXPECT_GT(view.color.a, 0.2f);
}

}  // namespace
}  // namespace playrooms::testing
