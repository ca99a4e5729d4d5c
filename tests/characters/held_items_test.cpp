// Held-item behaviours: a pair of pieces going back to their holder, a tap that pulls an item out
// of a hand, and an object that keeps what is put on it centred.
#include "characters/characters_types.h"
#include "characters/for_hand_item_tapped.h"
#include "characters/for_setting_clothes_in_center.h"
#include "characters/handling_two_items.h"
#include "items/room_fixture.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/ui_types.h"

namespace playrooms::testing {
namespace {

class HeldItemsTest : public Room {
 protected:
  void SetUp() override {
    Room::SetUp();
    registerPhysicsTypes(TypeRegistry::global());
    registerUiTypes(TypeRegistry::global());
    registerCharacterTypes(TypeRegistry::global());
  }
  // One view on the drag layer is enough for true, so a false after the item is let go means that
  // none of its views was left there.
  static bool onDragLayer(const Interactable& item) {
    for (SpriteView* v : item.spriteViews())
      if (v->sortingLayerName == "Drag_Layer") return true;
    return false;
  }
  // Each line gets its own expectation, so a failing test prints the text of every error logged
  // and not just how many there were.
  void noErrors() {
    for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
  }
};

// ---- a pair of pieces ----

TEST_F(HeldItemsTest, BackToInitialOnOnePieceBringsBothBackToTheirHolderOverPointEightSeconds) {
  // The holder is an ordinary item with the two pieces as its children, at x -0.4 and 0.4. Those
  // local places are the home that both pieces must come back to.
  auto& box = item("MaracaBox", {0, -2, 0}, {2}, 2);
  HandlingTwoItems* pieces[2];
  for (int i = 0; i < 2; ++i) {
    auto& piece = world.createObject("Maraca" + std::to_string(i), &box.node());
    piece.node().setLocalPosition({i == 0 ? -0.4f : 0.4f, 0, 0});
    piece.addComponent<SpriteView>().sprite = boxSprite(0.3f, 0.8f);
    piece.addComponent<BoxCollider>().setSize({0.3f, 0.8f});
    pieces[i] = &piece.addComponent<HandlingTwoItems>();
  }
  // The pieces are linked both ways once both exist and before the first frame runs. Through this
  // link a call on one piece can bring back the other.
  pieces[0]->MySecondBrother = Ref<HandlingTwoItems>(pieces[1]);
  pieces[1]->MySecondBrother = Ref<HandlingTwoItems>(pieces[0]);
  buildRoom();
  frame();
  for (HandlingTwoItems* p : pieces) EXPECT_FALSE(p->object().getComponent<BoxCollider>()->enabled()) << "off at start";

  // Handed out: into a character's hands, the holder locked meanwhile.
  auto& hands = world.createObject("Hands");
  hands.node().setPosition({4, 1, 0});
  // SetInHands marks the piece as handed out and turns its collider on. The new parent then moves
  // it: with false it keeps its local offset, so it is about 4 units to the right of its home.
  for (HandlingTwoItems* p : pieces) {
    p->SetInHands();
    p->node().setParent(&hands.node(), false);
  }
  EXPECT_TRUE(pieces[0]->isHanded);
  EXPECT_TRUE(pieces[1]->object().getComponent<BoxCollider>()->enabled());
  // The test locks the holder in three ways: its drag flag, the component and the collider. The
  // checks further down show that BackToInitial undoes each of them.
  box.isAllowToDrag = false;
  box.setEnabled(false);
  box.object().getComponent<BoxCollider>()->setEnabled(false);

  // The call is made on the second piece only, and both pieces are checked after it.
  pieces[1]->BackToInitial();
  // The parent, the flag and the collider must change at once, before another frame runs. Only the
  // movement home takes time.
  for (HandlingTwoItems* p : pieces) {
    EXPECT_EQ(p->node().parent(), &box.node());
    EXPECT_FALSE(p->isHanded);
    EXPECT_FALSE(p->object().getComponent<BoxCollider>()->enabled());
  }
  EXPECT_TRUE(box.enabled());
  EXPECT_TRUE(box.isAllowToDrag);
  EXPECT_TRUE(box.object().getComponent<BoxCollider>()->enabled());
  runSeconds(0.4f);
  // Adding 0.4 gives the distance from the home at x -0.4. It must still be above 0.5 halfway
  // through. The next 0.45 seconds bring the total to 0.85, just past the 0.8 the way back takes.
  EXPECT_GT(std::fabs(pieces[0]->node().localPosition().x + 0.4f), 0.5f) << "still on its way after 0.4 s";
  runSeconds(0.45f);
  EXPECT_NEAR(pieces[0]->node().localPosition().x, -0.4f, 1e-3);
  EXPECT_NEAR(pieces[1]->node().localPosition().x, 0.4f, 1e-3);
  EXPECT_NEAR(pieces[1]->node().localPosition().y, 0, 1e-3);
  noErrors();
}

// ---- a tap that pulls an item out of a hand ----

class HandTapTest : public HeldItemsTest {
 protected:
  // These stay null until buildHand has run, so a test calls it before it uses them.
  Interactable* cup = nullptr;
  ForHandItemTapped* tap = nullptr;
  PlacingObjectData* saucer = nullptr;  // an area the cup carries

  // A hand area at (-3, 0) and the cup it holds, for the test's sake far from it on a shelf.
  void buildHand() {
    auto& shelf = area("Shelf", {3, 2, 0}, {2, 1}, {{0, 0, 0}});
    cup = &item("Cup", {0, 0, 0}, {4}, 0.8f, shelf.arrayOfPoints[0].get());
    // The cup starts as an item resting on an area, with a parent and this flag set. A pull then
    // has both to undo.
    cup->ChildOfPAO = true;
    accept(*cup, shelf);
    cup->node().setLocalScale({0.6f, 0.6f, 1});
    auto& rest = world.createObject("Saucer", &cup->node());
    rest.addComponent<BoxCollider>().setSize({0.5f, 0.2f});
    saucer = &rest.addComponent<PlacingObjectData>();
    auto& hand = world.createObject("Hand");
    hand.node().setPosition({-3, 0, 0});
    // The box is 1 wide and 1 high around (-3, 0), so it covers x -3.5 to -2.5 and y -0.5 to 0.5.
    // A tap at (-3.2, 0.2) is inside and one at (-3.6, 0) is just outside.
    hand.addComponent<BoxCollider>().setSize({1, 1});
    tap = &hand.addComponent<ForHandItemTapped>();
    tap->ObjectToSwitch = Ref<Interactable>(cup);
  }
};

TEST_F(HandTapTest, ATapInsideTheAreaPullsTheItemToTheFingerAndItIsCarriedFromThere) {
  buildRoom();
  buildHand();
  auto& ball = item("Ball", {0, -3, 0});
  frame();
  drag({0.3f, -3.2f}, {0.5f, -3.2f});  // a pick-up by the ball's edge leaves a grip behind
  ASSERT_FALSE(ItemMover::stop(world));
  (void)ball;
  // The scale is copied before the tap, so the check below compares with what the cup had before
  // it was pulled out.
  const Vec3 scaleAtStart = cup->originalScale;

  // The press alone must do the whole pull: the cup is held, both touch switches are set, and it
  // has left its parent and is at the finger.
  down({-3.2f, 0.2f});
  EXPECT_EQ(held(), &cup->object());
  EXPECT_TRUE(ItemMover::stop(world));
  EXPECT_TRUE(CameraController::stop(world));
  EXPECT_EQ(cup->node().parent(), nullptr);
  EXPECT_TRUE(onDragLayer(*cup));
  EXPECT_NEAR(cup->node().position().x, -3.2f, 1e-3);
  EXPECT_NEAR(cup->node().position().y, 0.2f, 1e-3);
  EXPECT_NEAR(cup->node().localScale().x, scaleAtStart.x, 1e-4) << "its own scale";
  EXPECT_FALSE(cup->ChildOfPAO);
  EXPECT_FALSE(saucer->myCollider2D->enabled()) << "what it carries takes nothing while held";

  // Carried under the finger, not at the grip of some earlier pick-up.
  move({-1, -1});
  // The ball was gripped 0.3 to the right of its middle and 0.2 below it. Had that grip been kept,
  // the cup would now be near (-1.3, -0.8) and not under the finger at (-1, -1).
  EXPECT_NEAR(cup->node().position().x, -1, 1e-3);
  EXPECT_NEAR(cup->node().position().y, -1, 1e-3);
  up();
  runSeconds(1);
  EXPECT_EQ(held(), nullptr);
  EXPECT_FALSE(onDragLayer(*cup)) << "dropped like any carried item";
  // The release must free both switches that the tap set, or neither items nor the camera would
  // answer the next touch.
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_FALSE(CameraController::stop(world));
  EXPECT_FALSE(tap->tapped());
  noErrors();
}

// The cases share one room and one cup, so each sets its own switches at the start and clears them
// at the end.
TEST_F(HandTapTest, TapsThatMustPullNothing) {
  struct Case {
    const char* name;
    Vec2 at;
    bool covered;  // a full-screen UI is up
    bool locked;   // a placement or another behaviour holds pick-ups off
  };
  const Case cases[] = {
      {"just outside the area", {-3.6f, 0}, false, false},
      {"under a full-screen UI", {-3, 0}, true, false},
      {"while pick-ups are held off", {-3, 0}, false, true},
  };
  buildRoom();
  buildHand();
  frame();
  const Vec3 start = cup->node().position();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::Instance(world).ForUI = c.covered;
    // A case without a lock frees the switch explicitly, so that only its own condition can be
    // what stops the pull.
    if (c.locked) holdOff(world); else releaseHold(world);
    down(c.at);
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(tap->tapped());
    EXPECT_NEAR(cup->node().position().x, start.x, 1e-4);
    EXPECT_FALSE(onDragLayer(*cup));
    up();
    runSeconds(0.1f);
    // The switch must read just as the case set it. In the locked case it is still true after the
    // finger is lifted, and in the other two it is false.
    EXPECT_EQ(ItemMover::stop(world), c.locked) << "a switch it did not set is left alone";
    GameManager::Instance(world).ForUI = false;
    releaseHold(world);
  }
}

TEST_F(HandTapTest, AnItemPickedUpInTheSameFrameKeepsBeingCarried) {
  buildRoom();
  // A toy lying over the hand area: the item mover (on the camera, made first) takes it first.
  auto& toy = item("Toy", {-3, 0, 0}, {6});
  // The hand is built after the room, so the mover on the camera handles the press before the tap
  // does. The toy and the hand area are both centred at (-3, 0), so the one press falls on both.
  buildHand();
  frame();
  down({-3, 0});
  EXPECT_EQ(held(), &toy.object()) << "the press picked the toy";
  EXPECT_FALSE(tap->tapped());
  // A cup pulled out has no parent, so having one shows that it is still on its shelf.
  EXPECT_NE(cup->node().parent(), nullptr) << "the cup stays in its place";
  move({0, -2});
  EXPECT_NEAR(toy.node().position().x, 0, 1e-3);
  up();
  runSeconds(1);
  EXPECT_FALSE(onDragLayer(toy)) << "the toy was let go like any carried item";
  EXPECT_FALSE(onDragLayer(*cup));
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(HandTapTest, AnEmptyItemReferenceLeavesTheTouchSwitchesAlone) {
  buildRoom();
  buildHand();
  // The reference is emptied before the first frame, so the component never runs with a cup to
  // pull.
  tap->ObjectToSwitch = nullptr;
  frame();
  down({-3, 0});
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_FALSE(CameraController::stop(world));
  up();
  runSeconds(0.1f);
  bool logged = false;
  // Only an error line that contains the object's path counts, so an error about something else
  // does not pass for this one.
  for (const LogLine& l : Log::lines()) logged = logged || (l.level == LogLevel::Error && l.text.find("/Hand") != std::string::npos);
  EXPECT_TRUE(logged) << "the set-up fault is logged with the object";
  auto& ball = item("Ball", {2, -2, 0});
  frame();
  // This second press shows that the failed tap left nothing behind that would hold off a normal
  // pick-up.
  down({2, -2});
  EXPECT_EQ(held(), &ball.object()) << "the child can still pick things up";
}

// ---- keeping what is put on an object centred ----

TEST_F(HeldItemsTest, WhatIsPutOnTheObjectIsAtItsCentreInTheNextFrameEvenWhileATweenMovesIt) {
  buildRoom();
  auto& stand = world.createObject("Stand");
  stand.node().setPosition({1, 1, 0});
  stand.addComponent<ForSettingClothesInCenter>();
  frame();
  auto& hat = world.createObject("Hat", &stand.node());
  hat.node().setLocalPosition({0.7f, 0.4f, 0});
  // The tween pulls the hat towards (1.5, 1.5) while the stand pulls it to the centre. The checks
  // after each frame pass only if the centring has the last word over the tween.
  world.system<TweenRunner>().moveLocal(hat.node(), {1.5f, 1.5f, 0}, 0.25f);
  for (int i = 0; i < 20; ++i) {
    frame();
    EXPECT_NEAR(hat.node().localPosition().x, 0, 1e-5) << "frame " << i;
    EXPECT_NEAR(hat.node().localPosition().y, 0, 1e-5) << "frame " << i;
  }
  frames(2);  // an empty stand is fine
  // The hat is the stand's only child, so the two frames after this run with nothing to centre,
  // and the log is then checked for errors.
  world.destroy(hat);
  frames(2);
  noErrors();
}

}  // namespace
}  // namespace playrooms::testing
