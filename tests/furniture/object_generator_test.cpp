// Object generators: the pool handed out in order, the infinite wrap and the finite hand-out of
// items come back under the generator, the flags that hold taps off, and the new item put into
// the finger, dropping when the item mover cannot take it.
#include "furniture/furniture_fixture.h"
#include "furniture/object_generator.h"

namespace playrooms::testing {
namespace {

class GeneratorTest : public FurnitureRoom {
 protected:
  // A tray 1 x 1 at (-4, 1), drawn above everything, with `count` pastries under it and the
  // point they drop from at (4, 0), above the floor at y = -2.
  ObjectGenerator& tray(int count) {
    ground("Floor", {0, -2, 0});
    auto& o = picture("Tray", {-4, 1, 0}, {1, 1}, true);
    o.getComponent<SpriteView>()->sortingOrder = 50;
    auto& g = o.addComponent<ObjectGenerator>();
    auto& point = world.createObject("DropPoint");
    point.node().setPosition({4, 0, 0});
    g.instantiationPoint = Ref<Node>(&point.node());
    for (int i = 0; i < count; ++i) {
      Interactable& p = item("Pastry" + std::to_string(i), {0, 0, 0}, {1}, 0.6f, &o.node());
      g.arrayOfObjectsHolding.emplace_back(&p.object());
    }
    g.isObjectToHideAutoAtStart = true;
    return g;
  }
  Interactable& pastry(ObjectGenerator& g, int i) { return *g.arrayOfObjectsHolding[i]->getComponent<Interactable>(); }
  void tapTray() {
    tap({-4, 1});
    runSeconds(1);
  }
};

TEST_F(GeneratorTest, TwoPastriesComeOutInTurnAndAThirdTapTakesTheFirstAgain) {
  buildRoom();
  ObjectGenerator& g = tray(2);
  g.tappingSound = soundClip("pop");
  frame();
  EXPECT_FALSE(g.arrayOfObjectsHolding[0]->activeSelf());
  EXPECT_FALSE(pastry(g, 0).isAllowToDrag);

  tapTray();
  Interactable& first = pastry(g, 0);
  EXPECT_TRUE(first.object().activeSelf());
  EXPECT_TRUE(first.isAllowToDrag);
  EXPECT_NEAR(first.node().position().x, 4, 1e-4);
  EXPECT_NEAR(first.node().position().y, -2, 1e-4) << "it drops from the point to the floor";
  EXPECT_FALSE(g.arrayOfObjectsHolding[1]->activeSelf());

  tapTray();
  EXPECT_TRUE(g.arrayOfObjectsHolding[1]->activeSelf());
  drag({4, -2}, {-1, -2});  // the child takes the first one away
  ASSERT_NEAR(first.node().position().x, -1, 1e-3);

  tapTray();
  EXPECT_EQ(g.currentIndexToActive, 1);
  EXPECT_NEAR(first.node().position().x, 4, 1e-4) << "the first pastry is taken from where it lay";
  EXPECT_EQ(oneShots(), (std::vector<std::string>(3, "pop")));
  EXPECT_FALSE(pickUpsBlocked());
  expectNoErrors();
}

TEST_F(GeneratorTest, APastryLetGoWhereNothingTakesItGoesBackIntoItsTrayNotIntoTheAir) {
  // The pastries are hidden before their first frame and first shown off the tray: their start
  // must still be the tray, or a reset would leave them hanging where they were first shown.
  buildRoom();
  ObjectGenerator& g = tray(1);
  frame();
  tapTray();
  Interactable& p = pastry(g, 0);
  ASSERT_NEAR(p.node().position().x, 4, 1e-4);
  drag({4, -2}, {40, -2});  // past the floor's end: no ground, no area
  EXPECT_EQ(p.node().parent(), &g.node()) << "back under the tray";
  EXPECT_NEAR(p.node().position().x, -4, 1e-4);
  EXPECT_NEAR(p.node().position().y, 1, 1e-4);
  EXPECT_FALSE(p.object().activeSelf()) << "back in the tray's pool, hidden as at the start";
  EXPECT_FALSE(pickUpsBlocked());
  tapTray();
  EXPECT_NEAR(p.node().position().x, 4, 1e-4) << "and handed out again from there";
  expectNoErrors();
}

TEST_F(GeneratorTest, AFiniteGeneratorThenHandsOutOnlyWhatCameBackUnderIt) {
  buildRoom();
  ObjectGenerator& g = tray(1);
  g.isGenerateInfinite = false;
  auto& lid = world.createObject("Lid", &g.node());  // child 0 is no item, child 1 is
  frame();
  tapTray();
  SceneObject& first = *g.arrayOfObjectsHolding[0];
  ASSERT_EQ(first.node().parent(), world.find("FloorRoom") ? &world.find("FloorRoom")->node() : nullptr);

  tapTray();  // only the lid is left under it: nothing
  EXPECT_NEAR(first.node().position().x, 4, 1e-4);
  EXPECT_EQ(g.currentIndexToActive, 1);

  first.node().setParent(&g.node());  // as a reset puts it back
  first.node().setPosition({-4, 1, 0});
  first.setActive(false);
  tapTray();
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(first.node().parent(), &world.find("FloorRoom")->node());
  EXPECT_NEAR(first.node().position().x, 4, 1e-4);
  EXPECT_EQ(g.currentIndexToActive, 1);
  EXPECT_EQ(lid.node().parent(), &g.node());
  expectNoErrors();
}

TEST_F(GeneratorTest, TapsWaitWhileAnItemIsCarriedOrTheUICoversTheSceneButNotForTheMiniGameFlag) {
  buildRoom();
  ObjectGenerator& g = tray(2);
  item("Ball", {2, 2, 0});
  frame();
  GameManager::Instance(world).ForUI = true;
  tapTray();
  EXPECT_EQ(g.currentIndexToActive, 0);
  GameManager::Instance(world).ForUI = false;

  down({2, 2});
  ASSERT_TRUE(held());
  g.onPointerDown();  // the pointer is busy carrying: the press comes as the moment itself
  EXPECT_EQ(g.currentIndexToActive, 0);
  up();
  runSeconds(1);

  GameManager::Instance(world).ForMiniGame = true;
  tapTray();
  EXPECT_EQ(g.currentIndexToActive, 1);
}

TEST_F(GeneratorTest, APickedPastryIsUnderTheFingerAtOnceFollowsItAndDropsOnRelease) {
  buildRoom();
  ObjectGenerator& g = tray(1);
  g.isObjectPickWhenClick = true;
  frame();
  down({-4, 1});
  Interactable& p = pastry(g, 0);
  EXPECT_EQ(held(), &p.object());
  EXPECT_NEAR(p.node().position().x, -4, 1e-3);
  EXPECT_NEAR(p.node().position().y, 1, 1e-3);
  move({0, 1});
  move({2, 1});
  EXPECT_NEAR(p.node().position().x, 2, 1e-3);
  up();
  runSeconds(1);
  EXPECT_FALSE(held());
  EXPECT_NEAR(p.node().position().x, 2, 1e-3);
  EXPECT_NEAR(p.node().position().y, -2, 1e-3);
  EXPECT_FALSE(pickUpsBlocked());
  EXPECT_FALSE(panBlocked());
}

// When the item mover declines the new pastry it must not hang in the air: it drops to the
// floor below the finger. `placementRunning`: a drop still holds pick-ups off; otherwise a ball
// drawn above the pastry lies under the finger and is picked instead.
class DeclinedPickTest : public GeneratorTest {
 protected:
  void declined(bool placementRunning) {
    buildRoom();
    ObjectGenerator& g = tray(1);
    g.isObjectPickWhenClick = true;
    Interactable* ball = placementRunning ? nullptr : &item("Ball", {-4, 1, 0}, {20}, 0.6f);
    frame();
    if (placementRunning) holdOff(world);
    down({-4, 1});
    Interactable& p = pastry(g, 0);
    EXPECT_TRUE(p.object().activeSelf());
    EXPECT_EQ(held(), ball ? &ball->object() : nullptr);
    up();
    runSeconds(1);
    EXPECT_NEAR(p.node().position().y, -2, 1e-3) << "the pastry came to rest on the floor";
    EXPECT_EQ(p.node().parent(), &world.find("FloorRoom")->node());
    EXPECT_FALSE(p.isSettling()) << "the pastry's own drop has come to rest";
    releaseHold(world);
    EXPECT_FALSE(pickUpsBlocked());
  }
};

TEST_F(DeclinedPickTest, WhileAPlacementRuns) { declined(true); }
TEST_F(DeclinedPickTest, WhenAnotherItemRanksHigherUnderTheFinger) { declined(false); }

}  // namespace
}  // namespace playrooms::testing
