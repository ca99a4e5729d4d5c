// Forgiving drops: with a reach, a free spot near the item's body takes it (the nearest wins),
// an area without points takes an item mostly on it, and a drop at nothing still falls; the
// reach is the same size on the screen whatever its pixels. An item that comes to rest out of
// every finger's reach is brought back.
#include "items/room_fixture.h"

namespace playrooms::testing {
namespace {

class ForgivingDropTest : public Room {
 protected:
  void expectHome(const Interactable& item) {
    EXPECT_EQ(item.node().parent(), item.initParent.get());
    EXPECT_NEAR(item.node().position().x, -6, 1e-3);
    EXPECT_NEAR(item.node().position().y, -4, 1e-3);
  }
  // A room with a floor, a 1 x 0.6 shelf whose only point is at (0, 2) and a 1 x 1 ball on the floor.
  void build(float reachMm) {
    buildRoom();
    floor = &ground("Floor", {0, -4, 0});
    shelf = &area("Shelf", {0, 2, 0}, {1, 0.6f}, {{0, 0, 0}});
    ball = &item("Ball", {-6, -4, 0});
    accept(*ball, *shelf);
    itemMover().isScalingEffectUse = false;  // the ball keeps its size: distances stay plain
    itemMover().dropReach = reachMm;
    frame();
  }
  // Carries the ball from the floor and lets it go with its position at `at`.
  void letGoAt(Vec2 at) { drag({-6, -4}, at); }

  SceneObject* floor = nullptr;
  PlacingObjectData* shelf = nullptr;
  Interactable* ball = nullptr;
};

TEST_F(ForgivingDropTest, AReachIsMillimetresOnTheScreenWhateverItsPixels) {
  build(6);
  // Taken as a 10-inch tablet: 1280 x 720 is 5.78 px a millimetre, 720 px the view's 10 units.
  const float tablet = 6 * (std::sqrt(1280.0f * 1280 + 720.0f * 720) / 254) * 10 / 720;
  EXPECT_NEAR(itemMover().dropReachInWorld(), tablet, 1e-4);
  world.screen() = {2560, 1440};
  EXPECT_NEAR(itemMover().dropReachInWorld(), tablet, 1e-4) << "the same tablet with more pixels";
  world.screen().pixelsPerMm = 16;  // a phone: the same millimetres are more of its screen
  EXPECT_NEAR(itemMover().dropReachInWorld(), 6 * 16 * 10 / 1440.0f, 1e-4);
  itemMover().dropReach = 0;
  EXPECT_EQ(itemMover().dropReachInWorld(), 0);
}

TEST_F(ForgivingDropTest, AFreeSpotWithinReachOfTheBodyTakesTheItem) {
  struct Case {
    const char* what;
    float reachMm;
    Vec2 at;
    bool onTheShelf;
  };
  // The shelf's collider ends 0.5 to the side of its point; the ball is 1 across, and a 6 mm
  // reach is 0.48 units here.
  const Case cases[] = {
      {"on the point", 0, {0, 2}, true},
      {"beside the shelf, no reach: the areas alone", 0, {1.6f, 2}, false},
      {"beside the shelf, its body 0.3 from the point", 6, {0.8f, 2}, true},
      {"its body 0.45 from the point", 6, {0.95f, 2}, true},
      {"its body 0.7 from the point, beyond a 6 mm reach", 6, {1.2f, 2}, false},
      {"the same with a 10 mm reach", 10, {1.2f, 2}, true},
  };
  build(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    itemMover().dropReach = c.reachMm;
    letGoAt(c.at);
    EXPECT_EQ(ball->node().parent() == shelf->arrayOfPoints[0].get(), c.onTheShelf);
    if (!c.onTheShelf) {
      EXPECT_NEAR(ball->node().position().y, -4, 1e-3) << "fell to the floor below";
      EXPECT_NEAR(ball->node().position().x, c.at.x, 1e-3) << "straight down, no snapping sideways";
    }
    EXPECT_FALSE(ItemMover::stop(world));
    ball->ResetMe();
    frame();
  }
}

TEST_F(ForgivingDropTest, OfTwoSpotsInReachTheNearestWins) {
  buildRoom();
  ground("Floor", {0, -4, 0});
  auto& a = area("A", {-1, 2, 0}, {0.6f, 0.6f}, {{0, 0, 0}});
  auto& b = area("B", {1, 2, 0}, {0.6f, 0.6f}, {{0, 0, 0}});
  auto& ball = item("Ball", {-6, -4, 0}, {0}, 1.6f);  // its body covers both points
  accept(ball, a);
  accept(ball, b);
  itemMover().isScalingEffectUse = false;
  itemMover().dropReach = 6;
  frame();
  drag({-6, -4}, {0.3f, 2.1f});
  EXPECT_EQ(ball.node().parent(), b.arrayOfPoints[0].get()) << "B's point is nearer the ball's position";
}

TEST_F(ForgivingDropTest, AnAreaWithoutPointsTakesAnItemMostlyOnIt) {
  struct Case {
    float x;
    bool onTheRug;
  };
  // The rug is 3 by 0.6, centred at (0, -3); the ball 1 across, let go 0.4 above: at x 1.4 more
  // than half of the rug's height under it is covered, at x 1.9 too little of the rug.
  buildRoom();
  ground("Floor", {0, -4, 0});
  auto& rug = area("Rug", {0, -3, 0}, {3, 0.6f}, {});
  auto& ball = item("Ball", {-6, -4, 0});
  accept(ball, rug);
  ball.isCheckDownwards = false;  // the areas alone would never lower it onto the rug
  itemMover().isScalingEffectUse = false;
  itemMover().dropReach = 6;
  frame();
  for (Case c : {Case{0, true}, Case{1.4f, true}, Case{1.9f, false}}) {
    SCOPED_TRACE(c.x);
    drag({-6, -4}, {c.x, -2.6f});  // a little above the rug's middle
    EXPECT_EQ(ball.node().parent() == &rug.node(), c.onTheRug);
    EXPECT_EQ(ball.ChildOfPAO, c.onTheRug);
    ball.ResetMe();
    frame();
  }
}

TEST_F(ForgivingDropTest, AnItemLeftOutOfEveryFingersReachComesBackOntoTheFloorInReach) {
  buildRoom(30, 10);
  auto& deep = ground("Deep", {0, -6.5f, 0}, 30, 1);  // a strip below the screen's bottom edge
  auto& ball = item("Ball", {-6, -4, 0});
  ball.isCheckDownwards = false;  // falls straight to the floor below it
  itemMover().isScalingEffectUse = false;
  frame();
  // Only the deep strip lies below: no floor in reach, so the ball goes home.
  drag({-6, -4}, {2, -3}, 2);
  expectHome(ball);
  // With a floor in reach beside it, it is brought there, the nearest place on it.
  auto& side = ground("Side", {10, -4, 0}, 4, 1);  // x 8 to 12
  frame();
  drag({-6, -4}, {2, -3}, 2);
  EXPECT_EQ(ball.node().parent(), side.node().parent());
  EXPECT_NEAR(ball.node().position().x, 8, 1e-3);
  EXPECT_NEAR(ball.node().position().y, -4, 1e-3);
  EXPECT_FALSE(ItemMover::stop(world));
  (void)deep;
}

}  // namespace
}  // namespace playrooms::testing
