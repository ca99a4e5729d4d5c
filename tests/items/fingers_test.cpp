// Several fingers at once: each carries an item of its own, two never hold one, the room pans
// only while no finger carries, and the first finger's play is as it always was.
#include "items/room_fixture.h"

namespace playrooms::testing {
namespace {

class FingersTest : public Room {
 protected:
  PlacingObjectData* left = nullptr;
  PlacingObjectData* right = nullptr;
  Interactable* ball = nullptr;
  Interactable* cup = nullptr;

  void build() {
    multiTouch = true;
    buildRoom();
    ground("Floor", {0, -4, 0});
    left = &area("LeftShelf", {-4, 2, 0}, {3, 1}, {{0, 0, 0}});
    right = &area("RightShelf", {4, 2, 0}, {3, 1}, {{0, 0, 0}});
    ball = &item("Ball", {-2, -3.6f, 0});
    cup = &item("Cup", {2, -3.6f, 0});
    for (Interactable* i : {ball, cup}) {
      accept(*i, *left);
      accept(*i, *right);
    }
    frame();
  }
  Node* spot(PlacingObjectData& shelf) { return shelf.arrayOfPoints[0].get(); }
  float cameraX() { return cameraObject->node().position().x; }
};

TEST_F(FingersTest, TwoFingersCarryTwoItemsToTwoShelvesAndBothLand) {
  build();
  down(0, {-2, -3.6f});
  down(1, {2, -3.6f});
  EXPECT_EQ(heldBy(0), &ball->object());
  EXPECT_EQ(heldBy(1), &cup->object());
  EXPECT_EQ(held(), &ball->object()) << "the first finger's carry is the selected item";
  // Crossing over: each item follows its own finger.
  for (int i = 1; i <= 4; ++i) {
    float t = static_cast<float>(i) / 4;
    move(0, {-2 + 6 * t, -3.6f + 5.6f * t});
    move(1, {2 - 6 * t, -3.6f + 5.6f * t});
  }
  EXPECT_NEAR(ball->node().position().x, 4, 1e-3);
  EXPECT_NEAR(cup->node().position().x, -4, 1e-3);
  up(1);
  up(0);
  runSeconds(1);
  EXPECT_EQ(cup->node().parent(), spot(*left));
  EXPECT_EQ(ball->node().parent(), spot(*right));
  EXPECT_TRUE(itemMover().holds().empty());
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_EQ(held(), nullptr);
}

TEST_F(FingersTest, WhenTheFirstFingerLiftsTheSecondGoesOnCarryingAndBecomesTheSelectedItem) {
  build();
  down(0, {-2, -3.6f});
  down(1, {2, -3.6f});
  up(0);
  runSeconds(0.1f);
  EXPECT_EQ(held(), &cup->object()) << "the second finger is the primary one now";
  // Its moves now come as the first touch's: the cup keeps to its own finger, no jump.
  move(1, {3, -2});
  EXPECT_NEAR(cup->node().position().x, 3, 1e-3);
  EXPECT_NEAR(cup->node().position().y, -2, 1e-3);
  move(1, {4, 2});
  up(1);
  runSeconds(1);
  EXPECT_EQ(cup->node().parent(), spot(*right));
}

TEST_F(FingersTest, ASecondFingerOnAHeldItemDoesNothing) {
  build();
  down(0, {-2, -3.6f});
  move(0, {-1, -3});
  down(1, {-1, -3});
  EXPECT_EQ(heldBy(1), nullptr);
  ASSERT_EQ(itemMover().holds().size(), 1u);
  move(1, {3, 0});
  EXPECT_NEAR(ball->node().position().x, -1, 1e-3) << "the second finger does not move it";
  up(1);
  runSeconds(0.2f);
  EXPECT_EQ(heldBy(0), &ball->object()) << "its lift lets nothing go";
  move(0, {-4, 2});
  up(0);
  runSeconds(1);
  EXPECT_EQ(ball->node().parent(), spot(*left));
}

TEST_F(FingersTest, ASecondFingerNeverTakesAnItemStillLanding) {
  build();
  down(0, {2, -3.6f});  // the cup stays carried, so other fingers may pick up beside it
  ASSERT_EQ(heldBy(0), &cup->object());
  // The ball, let go by a second finger, is landing on its shelf: a third finger touching it
  // takes nothing, though the carried cup lets it pick up otherwise.
  down(1, {-2, -3.6f});
  move(1, {-4, 2});
  up(1);
  runSeconds(0.1f);
  ASSERT_TRUE(ball->isSettling());
  down(2, {-4, 2});
  EXPECT_EQ(heldBy(2), nullptr);
  up(2);
  up(0);
  runSeconds(1);
  EXPECT_EQ(ball->node().parent(), spot(*left));
}

TEST_F(FingersTest, PressedFurnitureStillKeepsASecondFingerOff) {
  build();
  down(0, {-2, -3.6f});
  holdOff(world);  // as while a locker door is pressed
  down(1, {2, -3.6f});
  EXPECT_EQ(heldBy(1), nullptr);
  releaseHold(world);
  up(1);
  down(1, {2, -3.6f});
  EXPECT_EQ(heldBy(1), &cup->object());
  up(1);
  up(0);
  runSeconds(1);
}

TEST_F(FingersTest, TheRoomPansOnlyWhileNoOtherFingerCarries) {
  build();
  down(0, {0, 0});  // the background: a pan
  move(0, {-1, 0});
  const float panned = cameraX();
  EXPECT_GT(panned, 0.5f);
  down(1, {2, -3.6f});  // the cup, wherever the view shows it now
  ASSERT_EQ(heldBy(1), &cup->object());
  move(0, {-3, 0});
  EXPECT_NEAR(cameraX(), panned, 1e-4) << "no pan while the other finger carries";
  up(1);
  runSeconds(1);
  EXPECT_TRUE(itemMover().holds().empty());
  move(0, {-4, 0});
  EXPECT_GT(cameraX(), panned + 0.5f) << "the pan goes on once nothing is carried";
  up(0);
}

TEST_F(FingersTest, ARoomThatTakesOneFingerIgnoresTheSecond) {
  buildRoom();  // multiTouch off, as the room's designer may set it
  item("Ball", {-2, -3.6f, 0});
  auto& other = item("Cup", {2, -3.6f, 0});
  frame();
  down(0, {-2, -3.6f});
  down(1, {2, -3.6f});
  EXPECT_EQ(heldBy(1), nullptr);
  EXPECT_NEAR(other.node().position().x, 2, 1e-4);
  up(1);
  up(0);
  runSeconds(1);
}

}  // namespace
}  // namespace playrooms::testing
