// Picking up and carrying items.
#include "items/room_fixture.h"

namespace playrooms::testing {
namespace {

using DragTest = Room;

TEST_F(DragTest, TheItemDrawnOnTopIsPickedAndATieGoesToTheFirstListed) {
  buildRoom();
  auto& below = item("Below", {0, 0, 0}, {3});
  auto& above = item("Above", {0.2f, 0, 0}, {1, 4});  // a visible part lifts it to 4
  frame();
  // The point lies between the two centres, 0 and 0.2, so both items are under the finger. Below's
  // 3 beats Above's first order of 1; only comparing the highest orders, 4 against 3, makes Above
  // win.
  down({0.1f, 0});
  EXPECT_EQ(held(), &above.object());
  up();
  runSeconds(0.2f);
  (void)below;
}

TEST_F(DragTest, TransparentPartsAndNestedItemsDoNotLiftAnItem) {
  buildRoom();
  auto& a = item("A", {0, 0, 0}, {2, 9});
  // Child 0 carries the part with order 9. At alpha 0 it no longer counts, so A's highest order
  // drops to 2 and B wins with 3.
  a.node().child(0).object().getComponent<SpriteView>()->color.a = 0;
  auto& b = item("B", {0.2f, 0, 0}, {3});
  frame();
  EXPECT_EQ(a.GetHighestSortingOrderTapping(), 2);
  down({0.1f, 0});
  EXPECT_EQ(held(), &b.object());
}

TEST_F(DragTest, ANonDraggableItemIsNeverPicked) {
  buildRoom();
  auto& top = item("Top", {0, 0, 0}, {8});
  top.isAllowToDrag = false;
  item("BelowOnScreen", {0, -1.2f, 0}, {1});
  frame();
  down({0, 0});
  EXPECT_EQ(held(), nullptr);
  EXPECT_FALSE(ItemMover::stop(world));
  up();
  // Under the very finger, the candidates are the draggable ones only.
  auto& under = item("Under", {0, 0, 0}, {1});
  runSeconds(0.1f);
  // Under has order 1 against Top's 8, so it can be held only if Top is left out of the comparison
  // altogether.
  down({0, 0});
  EXPECT_EQ(held(), &under.object());
}

TEST_F(DragTest, PickUpLiftsOntoTheDragLayerAndLocksCameraAndPickUp) {
  buildRoom();
  auto& shelf = area("Shelf", {3, 2, 0}, {2, 1}, {{0, 0, 0}});
  auto& book = item("Book", {0, 0, 0}, {0, 1});
  // The book keeps its world position when parented, so the touch at (0, 0) still finds it
  // although the shelf stands at (3, 2). Starting as a child lets the null parent below show that
  // picking up detaches it.
  book.node().setParent(shelf.arrayOfPoints[0].get());
  frame();
  down({0, 0});
  ASSERT_EQ(held(), &book.object());
  EXPECT_EQ(book.node().parent(), nullptr);
  EXPECT_TRUE(ItemMover::stop(world));
  EXPECT_TRUE(CameraController::stop(world));
  for (SpriteView* v : book.spriteViews()) EXPECT_EQ(v->sortingLayerName, "Drag_Layer");
}

TEST_F(DragTest, AStrokeWhoseLastMoveAndLiftComeTogetherEndsWhereTheFingerLifted) {
  // The window can deliver a quick stroke's last move and the lift in the same frame: the item
  // still reaches the last position and takes the shelf there.
  buildRoom();
  auto& shelf = area("Shelf", {3, 2, 0}, {2, 1}, {{0, 0, 0}});
  auto& book = item("Book", {0, 0, 0});
  book.arrayOfAreasToCollideWith.emplace_back(shelf.object().getComponent<Collider>());
  frame();
  down({0, 0});
  move({1, 0});
  // No frame runs between the two queued events, so both arrive in the first frame of runSeconds.
  // If the lift were handled without the move, the book would be let go at (1, 0), away from the
  // shelf.
  world.input().queueMove(0, toScreen({3, 2}));
  world.input().queueUp(0);
  runSeconds(1);
  EXPECT_EQ(book.node().parent(), shelf.arrayOfPoints[0].get());
  EXPECT_EQ(held(), nullptr);
}

TEST_F(DragTest, CarriedItemIsClampedVerticallyAndScaledByHeight) {
  buildRoom(30, 10);
  auto& ball = item("Ball", {0, -2, 0});
  frame();
  down({0, -2});
  struct Case {
    float y;
    float expectY;
    float expectScale;
  };
  // The scale falls evenly from 1 at y -2 to 0.4 at y 0, so y -1 gives 0.7, and it stays level
  // beyond both ends. The height stops at 5 and -5, half of the 10 passed to buildRoom.
  for (Case c : {Case{-2, -2, 1}, Case{-1, -1, 0.7f}, Case{0, 0, 0.4f}, Case{3, 3, 0.4f}, Case{9, 5, 0.4f},
                 Case{-9, -5, 1}}) {
    move({4, c.y});
    EXPECT_NEAR(ball.node().position().y, c.expectY, 1e-3) << c.y;
    EXPECT_NEAR(ball.node().position().x, 4, 1e-3) << "x follows freely";
    EXPECT_NEAR(ball.node().localScale().x, c.expectScale, 1e-3) << c.y;
  }
}

TEST_F(DragTest, ReleaseWaitsAndATouchWithinTheWaitPicksNothing) {
  buildRoom();
  ground("Floor", {0, -4, 0});
  auto& a = item("A", {0, -3.6f, 0});
  auto& b = item("B", {3, -3.6f, 0});
  frame();
  down({0, -3.6f});
  up();
  EXPECT_EQ(held(), &a.object()) << "still held during the 0.05 s wait";
  down({3, -3.6f});
  EXPECT_NE(held(), &b.object());
  up();
  runSeconds(1);
  EXPECT_EQ(held(), nullptr);
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_FALSE(CameraController::stop(world));
}

TEST_F(DragTest, APanHoldWhoseOwnerGoesAwayNoLongerStopsThePan) {
  buildRoom();
  frame();
  holdOff(world, ClaimHolds::panning);
  MainScript::shared(world).OnMouseEnded.raise();
  runSeconds(0.1f);
  EXPECT_TRUE(CameraController::stop(world)) << "a release without a held item ends no one else's hold";
  // Nothing releases this hold explicitly: destroying its owner has to be enough, and a frame runs
  // before the check.
  world.destroy(*world.find("OtherHold"));
  frame();
  EXPECT_FALSE(CameraController::stop(world)) << "the hold went with its owner";
}

TEST_F(DragTest, TouchesThatBeginOnUiRaiseNoBeginButStillMoveAndEnd) {
  buildRoom();
  auto& ball = item("Ball", {0, 0, 0});
  frame();
  // Every position counts as UI, so the touch begins on it even though the ball lies right under
  // the finger.
  world.input().pointerOverUiTest = [](Vec2) { return true; };
  int begins = 0, moves = 0, ends = 0;
  int token = 0;
  MainScript::shared(world).OnMouseDown.add(&token, [&](Vec3) { ++begins; });
  MainScript::shared(world).OnMouseMoved.add(&token, [&] { ++moves; });
  MainScript::shared(world).OnMouseEnded.add(&token, [&] { ++ends; });
  down({0, 0});
  move({1, 0});
  up();
  EXPECT_EQ(begins, 0);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(held(), nullptr);
  EXPECT_EQ(ball.node().position(), (Vec3{0, 0, 0}));
  // The handlers refer to locals of this test, so they must be removed, with the same token
  // address they were added under, before those locals go out of scope.
  MainScript::shared(world).OnMouseDown.remove(&token);
  MainScript::shared(world).OnMouseMoved.remove(&token);
  MainScript::shared(world).OnMouseEnded.remove(&token);
}

TEST_F(DragTest, OnlyTheFirstTouchDrivesTheEventsAndACancelEndsItAsALift) {
  buildRoom();
  frame();
  int ends = 0, begins = 0, token = 0;
  MainScript::shared(world).OnMouseDown.add(&token, [&](Vec3) { ++begins; });
  MainScript::shared(world).OnMouseEnded.add(&token, [&] { ++ends; });
  world.input().queueDown(0, {100, 100});
  frame();
  world.input().queueDown(1, {300, 300});
  frame();
  world.input().queueUp(1);
  frame();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 0) << "the second finger lifting raises nothing";
  world.input().queueCancel(0);
  frame();
  EXPECT_EQ(ends, 1) << "a touch the system takes away ends as a lift";
  MainScript::shared(world).OnMouseDown.remove(&token);
  MainScript::shared(world).OnMouseEnded.remove(&token);
}

TEST_F(DragTest, CoveredSceneIgnoresTouches) {
  buildRoom();
  auto& ball = item("Ball", {0, 0, 0});
  frame();
  GameManager::Instance(world).ForUI = true;
  down({0, 0});
  EXPECT_EQ(held(), nullptr);
  // The finger lifts while the scene is still covered, so the pick further down can only come from
  // a new touch.
  up();
  GameManager::Instance(world).ForUI = false;
  runSeconds(0.1f);
  down({0, 0});
  EXPECT_EQ(held(), &ball.object());
}

// A touch the system takes away (a call, a notification pulled down) ends as a lift where the
// finger last was: the item lands by its drop instead of hanging in the air until a later touch
// carries it off from wherever that one lands.
TEST_F(DragTest, ACancelledTouchLetsTheHeldItemLandWhereTheFingerWas) {
  buildRoom();
  ground("Floor", {0, -4, 0});
  auto& ball = item("Ball", {0, -3.6f, 0});
  frame();
  down({0, -3.6f});
  move({2, -1});
  ASSERT_EQ(held(), &ball.object());
  // The cancel names only the finger and gives no position, so the drop has to start from the last
  // move, (2, -1): x stays 2 while y goes down to -4.
  world.input().queueCancel(0);
  frame();
  runSeconds(1);
  EXPECT_EQ(held(), nullptr);
  EXPECT_NEAR(ball.node().position().x, 2, 1e-3) << "let go where the finger was";
  EXPECT_NEAR(ball.node().position().y, -4, 1e-3) << "and fell to the floor";
  EXPECT_FALSE(ItemMover::stop(world));
  down({-5, 2});  // a new touch far away carries nothing along
  move({-4, 2});
  EXPECT_NEAR(ball.node().position().x, 2, 1e-3);
  up();
}

}  // namespace
}  // namespace playrooms::testing
