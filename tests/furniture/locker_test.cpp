// Lockers: both door looks opening, closing and locking what lies behind them, the companion
// that relocks items coming back, and the faults a door must not have.
#include "furniture/for_handling_locker_on_reset.h"
#include "furniture/furniture_fixture.h"
#include "furniture/locker_object.h"

namespace playrooms::testing {
namespace {

// Each test first builds its room, through swingingCupboard, pictureWardrobe or by hand, which
// sets locker and shelf. Until then locker is null, so locked(), freed() and doorAngle() may be
// called only afterwards. Both builders end with a frame, so the closed start state is already
// applied when a test begins.
class LockerTest : public FurnitureRoom {
 protected:
  LockerObject* locker = nullptr;
  Shelf shelf{};

  // A cupboard 3 x 3 at the origin whose door swings to 110 degrees, a shelf with a cup inside.
  void swingingCupboard() {
    buildRoom();
    auto& o = picture("Cupboard", {0, 0, 0}, {3, 3}, true);
    locker = &o.addComponent<LockerObject>();
    locker->rotationAngleY = 110;
    locker->openingSound = soundClip("door_open");
    locker->closingSound = soundClip("door_close");
    shelf = shelfWithProp("Shelf", {0, 0.5f, 0});
    // The locker is given the shelf's collider, not the cup. The cup's drag flag has to be reached
    // from there, which is why locked() checks both.
    locker->arrayOfAreaUnderConsidration.emplace_back(shelf.collider());
    frame();
  }

  // A wardrobe drawn closed at x = 0 and open in two wings at x = -2 and x = 2.
  void pictureWardrobe(bool hide) {
    buildRoom();
    auto& o = world.createObject("Wardrobe");
    locker = &o.addComponent<LockerObject>();
    locker->isAngleBased = false;
    // With hide set, the whole shelf object goes inactive while the door is closed. Without it
    // only the cup's drag flag and the shelf's collider are expected to change.
    locker->isToHideAlsoWhenClosed = hide;
    locker->openingSound = soundClip("door_open");
    locker->closingSound = soundClip("door_close");
    locker->CloseStateImage = Ref<SceneObject>(&picture("Closed", {0, 0, 0}, {2, 3}));
    locker->OpenStateImage.emplace_back(&picture("LeftWing", {-2, 0, 0}, {1, 3}));
    locker->OpenStateImage.emplace_back(&picture("RightWing", {2, 0, 0}, {1, 3}));
    shelf = shelfWithProp("Shelf", {0, 0.5f, 0});
    locker->arrayOfAreaUnderConsidration.emplace_back(shelf.collider());
    frame();
  }

  // Not the opposite of freed(): with the drag flag off but the collider still on, both return
  // false. A half-finished lock or unlock therefore fails whichever of the two a test expects.
  bool locked() { return !shelf.prop->isAllowToDrag && !shelf.collider()->enabled(); }
  bool freed() { return shelf.prop->isAllowToDrag && shelf.collider()->enabled(); }
  float doorAngle() { return locker->node().eulerAngles().y; }
};

TEST_F(LockerTest, ASwingingDoorFreesItsShelfOnlyOnceOpenAndLocksItAtOnceOnClose) {
  swingingCupboard();
  EXPECT_TRUE(locked()) << "the scene starts with the cupboard shut";
  EXPECT_EQ(locker->CurrentState(), lockerState::close);
  EXPECT_TRUE(oneShots().empty()) << "the close at scene start is silent";

  down({0, 0.5f});
  EXPECT_EQ(held(), nullptr) << "a locked cup cannot be picked up through a closed door";
  EXPECT_TRUE(panBlocked()) << "a tap on the door holds the pan";
  up();
  EXPECT_FALSE(panBlocked());
  runSeconds(0.5f);
  EXPECT_TRUE(locked()) << "still locked half-way through the swing";
  // Together with the 0.5 s above this makes 1.1 s since the tap, enough for the swing to end and
  // the unlock to follow.
  runSeconds(0.6f);
  EXPECT_TRUE(freed());
  EXPECT_NEAR(doorAngle(), 110, 0.5f);
  EXPECT_FALSE(locker->stop);

  down({0, 0.5f});
  EXPECT_NE(held(), nullptr) << "an open cupboard's cup can be picked up";
  EXPECT_EQ(locker->CurrentState(), lockerState::open) << "a touch that picks up an item is not a door tap";
  up();
  runSeconds(1);
  shelf.prop->ResetMe();  // back on its shelf as the room began
  frame();

  // Aims at a bare part of the door. The cup sits at (0, 0.5), and with the cupboard open a press
  // there would pick it up instead of closing the door.
  tap({1, -1});
  EXPECT_TRUE(locked()) << "a close locks at once, before the door moves";
  runSeconds(1.1f);
  EXPECT_NEAR(doorAngle(), 0, 0.5f);
  // The door is already closed here, so this write changes no state. It is made for its sound
  // alone, the third entry expected below.
  locker->setCurrentState(lockerState::close);
  std::vector<std::string> doors;
  // Keeps only names that start with "door_", so sounds from picking up or resetting the cup
  // cannot upset the comparison.
  for (const auto& s : oneShots())
    if (s.rfind("door_", 0) == 0) doors.push_back(s);
  EXPECT_EQ(doors, (std::vector<std::string>{"door_open", "door_close", "door_close"}))
      << "every close after the first sounds, a written one too";
  expectNoErrors();
}

TEST_F(LockerTest, ATapDuringTheSwingIsIgnoredButHoldsThePanAndOneOutsideDoesNothing) {
  swingingCupboard();
  tap({0, 0});
  runSeconds(0.3f);
  down({0, 0});
  EXPECT_TRUE(panBlocked()) << "a tap during the swing still holds the pan";
  EXPECT_EQ(locker->CurrentState(), lockerState::open) << "but does not turn the door back";
  up();
  // Brings the time since the opening tap to at least 1.3 s. Had the second tap turned the door
  // back, the shelf would be locked by now.
  runSeconds(1);
  EXPECT_TRUE(freed());

  down({5, 0});
  EXPECT_FALSE(panBlocked()) << "a tap outside the door is not the door's";
  up();
  EXPECT_EQ(locker->CurrentState(), lockerState::open);
}

TEST_F(LockerTest, AWrittenCloseDuringAnOpeningSwingKeepsTheContentsLocked) {
  swingingCupboard();
  tap({0, 0});
  runSeconds(0.5f);
  locker->setCurrentState(lockerState::close);  // the oven shuts its door
  // 0.5 + 0.6 = 1.1 s since the opening tap, but only 0.6 s since the close. An unlock left over
  // from the opening would show here, while the closing swing is still running.
  runSeconds(0.6f);  // the opening swing would have ended here
  EXPECT_TRUE(locked()) << "the overtaken open must not free a closing locker";
  EXPECT_TRUE(locker->stop) << "taps still wait for the closing swing";
  tap({0, 0});
  EXPECT_EQ(locker->CurrentState(), lockerState::close);
  runSeconds(0.6f);
  EXPECT_FALSE(locker->stop);
  EXPECT_NEAR(doorAngle(), 0, 0.5f);
  EXPECT_TRUE(locked());
}

TEST_F(LockerTest, WritingOpenOnAnOpenLockerSoundsAndUnlocksAgain) {
  swingingCupboard();
  locker->setCurrentState(lockerState::open);
  runSeconds(1.1f);
  // Spoils the unlocked state by hand. freed() can then hold again only if the second write of
  // open really repeats the unlock instead of returning early on an unchanged state.
  shelf.prop->isAllowToDrag = false;
  locker->setCurrentState(lockerState::open);
  runSeconds(1.1f);
  EXPECT_TRUE(freed());
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"door_open", "door_open"}));
}

TEST_F(LockerTest, APictureDoorSwapsItsLooksAndHidesItsShelfWhileClosed) {
  pictureWardrobe(true);
  SceneObject& closed = *locker->CloseStateImage;
  EXPECT_TRUE(closed.activeSelf());
  EXPECT_FALSE(locker->OpenStateImage[0]->activeSelf());
  EXPECT_FALSE(shelf.area->object().activeSelf()) << "hidden while closed";

  down({0, 0});
  EXPECT_TRUE(pickUpsBlocked()) << "a picture door holds pick-ups for its touch";
  up();
  EXPECT_FALSE(pickUpsBlocked());
  EXPECT_FALSE(closed.activeSelf());
  EXPECT_TRUE(locker->OpenStateImage[1]->activeSelf());
  EXPECT_FALSE(shelf.area->object().activeSelf()) << "the unlock waits 0.1 s";
  runSeconds(0.15f);
  EXPECT_TRUE(shelf.area->object().activeSelf());
  EXPECT_TRUE(freed());

  tap({0, 0});  // the closed picture's box is not a hit box while open
  EXPECT_EQ(locker->CurrentState(), lockerState::open);
  // Hits the right wing, which is 1 wide around x = 2. The tap at x = 0 lay between the wings, so
  // it reached neither.
  tap({2, 0});
  EXPECT_EQ(locker->CurrentState(), lockerState::close);
  EXPECT_TRUE(locked());
  EXPECT_FALSE(shelf.area->object().activeSelf());
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"door_open", "door_close"}));
  expectNoErrors();
}

TEST_F(LockerTest, AQuickCloseCancelsThePendingUnlock) {
  // Both ways of closing must cancel the unlock that waits 0.1 s after opening. Each round closes
  // at once and then runs 0.5 s, well past the moment it was due.
  for (bool written : {false, true}) {
    SCOPED_TRACE(written ? "closed by a write" : "closed by a tap");
    pictureWardrobe(true);
    tap({0, 0});
    if (written) locker->setCurrentState(lockerState::close);
    else tap({-2, 0});
    ASSERT_EQ(locker->CurrentState(), lockerState::close);
    runSeconds(0.5f);
    EXPECT_TRUE(locked()) << "nothing behind a closed door is freed";
    EXPECT_FALSE(shelf.area->object().activeSelf()) << "nor shown";
    // Empties the world so that the next round's wardrobe does not stand on top of this one.
    // locker and shelf must not be used again until pictureWardrobe has set them anew.
    world.clearSceneObjects();
  }
}

TEST_F(LockerTest, AWindowThatHidesItselfOnOpeningGivesTheTouchBack) {
  pictureWardrobe(false);
  locker->ForWindows = true;
  locker->windows = true;
  auto& open = picture("OpenWindow", {5, 0, 0}, {1, 1});
  open.setActive(false);
  locker->curtain = Ref<SceneObject>(&open);
  Interactable& ball = item("Ball", {-5, -3, 0});
  frame();

  down({0, 0});
  runSeconds(0.3f);  // the finger stays down while the window opens
  EXPECT_FALSE(locker->object().activeSelf()) << "a window hides itself once open";
  EXPECT_TRUE(open.activeSelf());
  // Checked before up(): the locker is inactive by now, so the blocks its touch set must be gone
  // without waiting for the finger to lift.
  EXPECT_FALSE(pickUpsBlocked());
  EXPECT_FALSE(panBlocked());
  up();
  down({-5, -3});
  EXPECT_EQ(held(), &ball.object()) << "the child can pick things up again";
  up();
}

TEST_F(LockerTest, AnAreaChildWithoutAnItemIsSkippedAndTheDoorStillWorks) {
  buildRoom();
  auto& o = picture("Chest", {0, 0, 0}, {3, 3}, true);
  locker = &o.addComponent<LockerObject>();
  locker->rotationAngleY = 90;
  PlacingObjectData& bin = area("Bin", {0, 0, 0}, {2, 1}, {});  // no points: items lie on it as a whole
  // The label is a child of the bin without an Interactable, and it is created before the sock. A
  // walk over the children that broke off at the label would leave the sock's drag flag wrong.
  picture("Label", {0, 0.3f, 0}, {0.5f, 0.2f}, false, &bin.node());
  Interactable& sock = item("Sock", {0.5f, 0, 0}, {10}, 0.5f, &bin.node());
  locker->arrayOfAreaUnderConsidration.emplace_back(bin.object().getComponent<Collider>());
  frame();
  EXPECT_FALSE(sock.isAllowToDrag);
  tap({1, -1});
  runSeconds(1.1f);
  EXPECT_TRUE(sock.isAllowToDrag);
  EXPECT_FALSE(locker->stop);
  tap({1, -1});
  EXPECT_FALSE(sock.isAllowToDrag);
  runSeconds(1.1f);
  EXPECT_FALSE(locker->stop) << "the door is not left dead";
  expectNoErrors();
}

TEST_F(LockerTest, NoTapReachesTheDoorUnderAFullScreenUiOrWhileAnItemIsHeld) {
  swingingCupboard();
  Interactable& ball = item("Ball", {-5, -3, 0});
  frame();
  GameManager::Instance(world).ForUI = true;
  tap({0, 0});
  // Cleared before the drag below, so that the second half tests the held item alone and not the
  // UI flag again.
  GameManager::Instance(world).ForUI = false;
  EXPECT_EQ(locker->CurrentState(), lockerState::close);
  drag({-5, -3}, {0, 0}, 0);
  EXPECT_EQ(locker->CurrentState(), lockerState::close) << "a drag that ends on the door does not open it";
  (void)ball;
}

TEST_F(LockerTest, ATouchEndingElsewhereLeavesALandingItemsPickUpLockAlone) {
  pictureWardrobe(false);
  holdOff(world);  // as while a dropped prop is still on its way to rest
  // Lies outside the wardrobe, whose wings reach only to x = 2.5. The pick-up block seen next is
  // thus the one from holdOff, which this touch must not lift.
  tap({6, 3});
  EXPECT_TRUE(pickUpsBlocked()) << "the wardrobe's touch-end clears only what its own touch set";
  releaseHold(world);
  tap({0, 0});
  EXPECT_FALSE(pickUpsBlocked());
  EXPECT_FALSE(panBlocked());
}

TEST_F(LockerTest, AnItemComingBackToALockerTakesItsLockState) {
  swingingCupboard();
  // The point the cup hangs under. The holder added to it watches for the cup leaving and coming
  // back, so childCount() and hasChild are both read here.
  Node& point = *shelf.area->arrayOfPoints[0];
  auto& holder = point.object().addComponent<ForHandlingLockerOnReset>();
  holder.myLocker = Ref<LockerObject>(locker);
  ground("Floor", {0, -4, 0});
  frame();

  tap({1, -1});
  runSeconds(1.1f);
  // Open has to come first: the cup can be dragged out only while the cupboard is open, and the
  // second round shuts the door once the cup is on the floor.
  for (lockerState state : {lockerState::open, lockerState::close}) {
    SCOPED_TRACE(state == lockerState::open ? "open" : "closed");
    drag({0, 0.5f}, {-6, -3.8f});
    ASSERT_EQ(point.childCount(), 0u) << "the cup is out on the floor";
    frame();
    EXPECT_FALSE(holder.hasChild);
    if (state == lockerState::close) {
      tap({1, -1});
      runSeconds(1.1f);
    }
    shelf.prop->ResetMe();  // back inside, with the drag flag it had when the room began
    // Open round: set to false, true expected. Closed round: set to true, false expected. The flag
    // can come out right only if the holder writes it.
    shelf.prop->isAllowToDrag = state == lockerState::close;  // the wrong one, whatever it was
    frame();
    EXPECT_EQ(shelf.prop->isAllowToDrag, state == lockerState::open) << "takes the cupboard's state within a frame";
    if (state == lockerState::close) break;
    // Leave it for the next round: out on the floor again needs an open cupboard.
  }
  EXPECT_TRUE(holder.hasChild);
}

}  // namespace
}  // namespace playrooms::testing
