// Where a released item comes to rest.
#include "items/room_fixture.h"

namespace playrooms::testing {
namespace {

class DropTest : public Room {
 protected:
  // Only x and y are compared, so a check on depth needs a line of its own.
  void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
  }
};

TEST_F(DropTest, ReleasedOverAShelfTheItemMovesToTheNearestFreePoint) {
  buildRoom();
  ground("Floor", {0, -4, 0});
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{-1.5f, 0, 0}, {0, 0, 0}, {1.5f, 0, 0}}, 7);
  auto& book = item("Book", {-5, -3.6f, 0}, {0, 2});
  accept(book, shelf);
  int placed = 0;
  Node* placedPoint = nullptr;
  int token = 0;
  shelf.OnObjectPlaced.add(&token, [&](Node& p) {
    ++placed;
    placedPoint = &p;
  });
  frame();
  // Let go at x 1.2, the book is 2.7, 1.2 and 0.3 away from the points at -1.5, 0 and 1.5, so
  // index 2 is chosen.
  drag({-5, -3.6f}, {1.2f, 2}, 0);
  runSeconds(0.1f);
  EXPECT_EQ(book.node().parent(), shelf.arrayOfPoints[2].get()) << "nearest free point";
  EXPECT_TRUE(book.ChildOfPAO);
  EXPECT_TRUE(ItemMover::stop(world)) << "still moving onto the point";
  EXPECT_EQ(book.GetLowesetSortingOrder(), 8) << "just above the shelf drawing";
  // The book keeps its own spread of orders: 0 and 2 become 8 and 10, counted up from one above
  // the shelf's 7.
  EXPECT_EQ(book.GetHighestSortingOrder(), 10);
  runSeconds(0.3f);
  expectNear(book.node().position(), {1.5f, 2, 0});
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(placedPoint, shelf.arrayOfPoints[2].get());
  EXPECT_EQ(book.lastInteractedWithObject.get(), &shelf.object());
}

TEST_F(DropTest, AFullShelfPassesTheItemOnToTheGroundBelowOrBackToItsStart) {
  buildRoom();
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{0, 0, 0}});
  auto& first = item("First", {-6, 0, 0});
  auto& second = item("Second", {6, 0, 0});
  accept(first, shelf);
  accept(second, shelf);
  auto& floor = ground("Floor", {0, -4, 0});
  frame();
  drag({-6, 0}, {0, 2});
  ASSERT_EQ(first.node().parent(), shelf.arrayOfPoints[0].get());
  // The shelf's only point is taken by First, so Second drops from y 2 to the floor's -4 and keeps
  // its x of 0.5. It becomes a sibling of the floor, not its child.
  drag({6, 0}, {0.5f, 2}, 1.0f);
  EXPECT_EQ(second.node().parent(), floor.node().parent()) << "fell to the floor's room";
  EXPECT_NEAR(second.node().position().y, -4, 1e-3);
  EXPECT_NEAR(second.node().position().x, 0.5f, 1e-3);
  EXPECT_FALSE(ItemMover::stop(world));

  floor.setActive(false);
  drag({0.5f, -4}, {0.5f, 2}, 1.0f);
  // Nothing takes it and nothing lies below: back where the scene began.
  EXPECT_EQ(second.node().parent(), nullptr);
  // This is where Second stood when the scene began, not (0.5, -4), where the last drag picked it
  // up.
  expectNear(second.node().position(), {6, 0, 0});
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(DropTest, AnAreaBelowTheReleasePointIsFoundByTheDownwardSearch) {
  buildRoom();
  auto& table = area("Table", {2, -2, 0}, {3, 1}, {{-1, 0, 0}, {1, 0, 0}});
  auto& cup = item("Cup", {-6, -3, 0});
  accept(cup, table);
  ground("Floor", {0, -4, 0});
  frame();
  drag({-6, -3}, {2.8f, 1.5f}, 0.0f);  // well above the table, touching nothing
  runSeconds(0.5f);
  // The points stand at x 1 and 3 in the world, 1.8 and 0.2 away from the release at 2.8, so index
  // 1 is chosen. The table also comes before the floor further down.
  EXPECT_EQ(cup.node().parent(), table.arrayOfPoints[1].get());
  expectNear(cup.node().localPosition(), {0, 0, 0});
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(DropTest, WithoutCheckingDownwardsTheItemFallsStraightToTheGround) {
  buildRoom();
  auto& table = area("Table", {2, -2, 0}, {3, 1}, {{0, 0, 0}});
  auto& floor = ground("Floor", {0, -4, 0});
  auto& cup = item("Cup", {-6, -3.8f, 0});
  accept(cup, table);
  // The release at x 2 is straight above the table's only point, so with the downward search on,
  // the table would be found before the floor.
  cup.isCheckDownwards = false;
  frame();
  drag({-6, -3.8f}, {2, 1.5f}, 1.0f);
  EXPECT_NE(cup.node().parent(), table.arrayOfPoints[0].get());
  EXPECT_NEAR(cup.node().position().y, -4, 1e-3);
  (void)floor;
}

TEST_F(DropTest, OnAGroundStripTheItemStaysAndInTheAirItFallsInHalfASecond) {
  buildRoom();
  auto& floor = ground("Floor", {0, -4, 0});
  auto& ball = item("Ball", {-6, -4, 0});
  frame();
  drag({-6, -4}, {1, -3.8f}, 0.2f);
  EXPECT_EQ(ball.node().parent(), floor.node().parent());
  // The release height of -3.8 is kept: on the ground strip the ball is not pulled to the floor's
  // own -4.
  expectNear(ball.node().position(), {1, -3.8f, 0});
  EXPECT_FALSE(ItemMover::stop(world));

  drag({1, -3.8f}, {2, 2}, 0.0f);
  // At 0.25 s the ball is between its release height and the floor. The 0.35 s that follow bring
  // the total to 0.6 s, enough for the 0.05 s release wait and the 0.5 s fall.
  runSeconds(0.25f);
  EXPECT_GT(ball.node().position().y, -4.0f);
  EXPECT_LT(ball.node().position().y, 2.0f);
  EXPECT_TRUE(ItemMover::stop(world));
  runSeconds(0.35f);
  EXPECT_NEAR(ball.node().position().y, -4, 1e-3);
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(DropTest, AVanishingAreaShrinksTheItemAwayAndResetsIt) {
  buildRoom();
  ground("Floor", {0, -4, 0});
  auto& box = area("ToyBox", {3, -3, 0}, {2, 1}, {{0, 0, 0}});
  box.isTouchedObjectReset = true;
  auto& toy = item("Toy", {-4, -3.6f, 0});
  toy.isAlreadyOnGround = true;
  accept(toy, box);
  frame();
  drag({-4, -3.6f}, {3, -3}, 0.1f);
  EXPECT_LT(toy.node().localScale().x, 1.0f);
  runSeconds(0.5f);
  expectNear(toy.node().position(), {-4, -3.6f, 0});
  EXPECT_NEAR(toy.node().localScale().x, 1, 1e-4);
  EXPECT_EQ(toy.node().parent(), nullptr);
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(DropTest, SetMeAfterPlacingKeepsTheDragDepthUntilArrival) {
  buildRoom();
  auto& hook = area("Hook", {0, 2, 0}, {1, 1}, {{0, 0, 0}}, 3);
  hook.SetMeAfterPlacing = true;
  auto& hat = item("Hat", {-5, 0, 0});
  accept(hat, hook);
  frame();
  drag({-5, 0}, {0.3f, 2}, 0.1f);
  // Without SetMeAfterPlacing the new order is already set while the item is still moving, as the
  // first test of this fixture checks after the same 0.1 s. Here the layer and the order, 3 + 1 =
  // 4, change only on arrival.
  EXPECT_EQ(hat.spriteViews()[0]->sortingLayerName, "Drag_Layer");
  runSeconds(0.3f);
  EXPECT_EQ(hat.spriteViews()[0]->sortingLayerName, "Default");
  EXPECT_EQ(hat.GetLowesetSortingOrder(), 4);
}

TEST_F(DropTest, AnAreaWithoutPointsTakesTheItemWhereItLands) {
  buildRoom();
  auto& rug = area("Rug", {0, -3, 0}, {4, 1}, {});
  auto& ball = item("Ball", {-6, -3, 0});
  accept(ball, rug);
  ground("Floor", {0, -4.5f, 0});
  frame();
  drag({-6, -3}, {1, -3}, 0.1f);
  EXPECT_EQ(ball.node().parent(), &rug.node());
  EXPECT_TRUE(ball.ChildOfPAO);
  expectNear(ball.node().position(), {1, -3, 0});
  EXPECT_FALSE(ItemMover::stop(world));

  // Found below: lowered to the rug's height in 0.5 s, then counted as on it.
  drag({1, -3}, {1.5f, 1}, 0.1f);
  EXPECT_FALSE(ball.ChildOfPAO);
  // With the 0.1 s of the drag this makes 0.6 s, which covers the release wait and the 0.5 s
  // lowering. ChildOfPAO turns true only at the end of it.
  runSeconds(0.5f);
  EXPECT_NEAR(ball.node().position().y, -3, 1e-3);
  EXPECT_TRUE(ball.ChildOfPAO);
}

// Let go touching an area without points (a rug), the item rests there at floor depth like any
// item at rest: it must not stay on the drag layer, above every piece of furniture.
TEST_F(DropTest, AnItemLetGoOnAnAreaWithoutPointsLeavesTheDragLayer) {
  buildRoom(30, 10, 4);
  auto& rug = area("Rug", {0, -3, 0}, {4, 1}, {}, 2);
  auto& ball = item("Ball", {-6, -3, 0}, {0, 1});
  accept(ball, rug);
  ground("Floor", {0, -4.5f, 0});
  frame();
  drag({-6, -3}, {1, -3}, 0.1f);
  ASSERT_EQ(ball.node().parent(), &rug.node());
  for (SpriteView* v : ball.spriteViews()) EXPECT_EQ(v->sortingLayerName, "Default");
  // A shelf with points would give one above its own order, here 2 + 1 = 3. The expected 4 is the
  // third argument of buildRoom, so the rug's order plays no part.
  EXPECT_EQ(ball.GetLowesetSortingOrder(), 4) << "the scene's base order, as on the floor";
}

// Lowered onto an area without points from above, the item takes no touch until it has arrived:
// a grab mid-way would fight the move and leave the item on the drag layer for good.
TEST_F(DropTest, AnItemBeingLoweredOntoAnAreaIsNotPickedUpUntilItArrives) {
  buildRoom();
  auto& rug = area("Rug", {0, -3, 0}, {4, 1}, {});
  auto& ball = item("Ball", {-6, -3, 0});
  accept(ball, rug);
  ground("Floor", {0, -4.5f, 0});
  frame();
  drag({-6, -3}, {1, 1}, 0.0f);
  runSeconds(0.2f);
  ASSERT_EQ(ball.node().parent(), &rug.node());
  EXPECT_TRUE(ItemMover::stop(world)) << "still being lowered";
  // The touch is aimed at where the ball is at this moment, so a null held() means the pick was
  // refused and not that the finger missed.
  Vec3 p = ball.node().position();
  down({p.x, p.y});
  EXPECT_EQ(held(), nullptr);
  move({p.x + 3, p.y + 2});
  up();
  runSeconds(0.6f);
  EXPECT_EQ(ball.node().parent(), &rug.node());
  EXPECT_TRUE(ball.ChildOfPAO);
  EXPECT_NEAR(ball.node().position().x, 1, 1e-3);
  EXPECT_NEAR(ball.node().position().y, -3, 1e-3);
  EXPECT_FALSE(ItemMover::stop(world));
  for (SpriteView* v : ball.spriteViews()) EXPECT_EQ(v->sortingLayerName, "Default");
  down({1, -3});
  EXPECT_EQ(held(), &ball.object()) << "at rest it can be picked up again";
}

TEST_F(DropTest, TwoAcceptingAreasUnderTheItemTheFirstListedWins) {
  buildRoom();
  auto& first = area("First", {0, 1, 0}, {3, 2}, {{-1, 0, 0}});
  auto& second = area("Second", {0, 1, 0}, {3, 2}, {{1, 0, 0}});
  auto& toy = item("Toy", {-6, 0, 0});
  // The areas share one place and their points lie 1 to either side of the release, so distance
  // cannot decide. Accepting Second before First shows that the order of accept calls does not
  // decide either.
  accept(toy, second);
  accept(toy, first);
  frame();
  drag({-6, 0}, {0, 1});
  EXPECT_EQ(toy.node().parent(), first.arrayOfPoints[0].get());
}

TEST_F(DropTest, ADisabledAreaTakesNothingAndCountsAsGroundOnlyWhenTagged) {
  buildRoom();
  auto& shelf = area("Shelf", {0, 1, 0}, {3, 1}, {{0, 0, 0}});
  auto& toy = item("Toy", {-6, 0, 0});
  accept(toy, shelf);
  frame();
  shelf.setEnabled(false);
  // The tag is on the object while only the area component is disabled, so the object can still
  // serve as ground. The toy then stays at the release point instead of moving to the shelf's
  // point.
  shelf.object().tag = "Ground";
  drag({-6, 0}, {0.4f, 1});
  EXPECT_EQ(toy.node().parent(), shelf.node().parent()) << "taken as ground: the shelf's parent";
  expectNear(toy.node().position(), {0.4f, 1, 0});
}

TEST_F(DropTest, PointChoiceTable) {
  buildRoom();
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    std::vector<bool> taken;
    int expected;
  };
  // The item sits at the origin, so each point's distance is its x without the sign. In the first
  // case 0.5 is nearest but taken, so 1.5 at index 1 wins over 2; with every point taken the
  // answer is -1.
  std::vector<Case> cases = {
      {"nearest free", {{2, 0, 0}, {1.5f, 0, 0}, {0.5f, 0, 0}}, {false, false, true}, 1},
      {"first taken, equal others", {{0, 0, 0}, {3, 0, 0}, {-3, 0, 0}}, {true, false, false}, 1},
      {"all taken", {{0, 0, 0}, {1, 0, 0}}, {true, true}, -1},
      {"tie to the lowest index", {{1, 0, 0}, {-1, 0, 0}}, {false, false}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& a = area(std::string("Area ") + c.name, {0, 0, 0}, {8, 1}, c.points);
    // A point counts as taken once it has a child, so an empty object under it is enough.
    for (size_t i = 0; i < c.taken.size(); ++i)
      if (c.taken[i]) world.createObject("Taker", a.arrayOfPoints[i].get());
    auto& it = item(std::string("Item ") + c.name, {0, 0, 0});
    accept(it, a);
    EXPECT_EQ(it.FindNearestAvailableChildPointInArea(0), c.expected);
    a.object().setActive(false);
  }
}

TEST_F(DropTest, AnAreaThatAnimatesWithTheItemReleasesThePickUpLock) {
  buildRoom();
  auto& swing = area("Swing", {0, 1, 0}, {2, 1}, {{0.5f, 0, 0}});
  auto& swingPlayer = swing.object().addComponent<AnimPlayer>();
  swingPlayer.states.push_back(
      {"Swinging", "", ClipLibrary::parse(std::string(R"({"name": "swing", "length": 1, "loop": true})")), 1});
  auto& doll = item("Doll", {-6, 0, 0});
  // This matches the name of the state in the area's player, not the name of the clip, which is
  // swing.
  doll.animationToTrigger = "Swinging";
  accept(doll, swing);
  int placed = 0, token = 0;
  swing.OnObjectPlaced.add(&token, [&](Node&) { ++placed; });
  frame();
  drag({-6, 0}, {0, 1});
  expectNear(doll.node().localPosition(), {0, 0, 0});
  EXPECT_EQ(placed, 0) << "the paused move never completes";
  // The lock otherwise ends when the move arrives. This move never does, so the lock has to be let
  // go separately, or nothing could be picked up again.
  EXPECT_FALSE(ItemMover::stop(world)) << "the child can pick things up again";
  EXPECT_EQ(swing.object().getComponent<AnimPlayer>()->currentState(), "Swinging");
}

TEST_F(DropTest, DroppedOverNoGroundAtAllTheItemIsPutBack) {
  buildRoom();
  auto& floor = ground("Floor", {0, -4, 0});
  auto& ball = item("Ball", {-3, -3.8f, 0});
  ball.isCheckDownwards = false;
  frame();
  // The floor goes only after the first frame and before the release. With no accepted area and no
  // downward search either, the start position is all that remains.
  floor.setActive(false);
  drag({-3, -3.8f}, {2, 1}, 0.5f);
  expectNear(ball.node().position(), {-3, -3.8f, 0});
  EXPECT_FALSE(ItemMover::stop(world));
}

}  // namespace
}  // namespace playrooms::testing
