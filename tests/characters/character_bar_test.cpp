// The character bar: opening and closing with the camera, scrolling, characters taken out into
// the room and back, and room made for a character dragged along the bar.
#include "characters/character_room.h"

namespace playrooms::testing {
namespace {

constexpr float kGrip = 1.0f;  // on the bar (scale 0.7) the pick-up box is centred ~1 above the feet

class CharacterBarTest : public CharacterRoom {
 protected:
  CharacterBarController* theBar = nullptr;
  SceneObject* floorStrip = nullptr;
  std::vector<CharacterManager*> onBar;

  // A room with a floor, a bar of `points` points (20 wide) and characters on the points listed.
  void build(int points, std::vector<int> occupied, float width = 20) {
    buildRoom();
    floorStrip = &ground("Floor", {0, -4, 0}, 30, 1);
    theBar = &bar(points, width);
    theBar->MakeScalingUpFactor_CharacterScale = true;
    sound->buttonClick = voice("click");
    for (int i : occupied) onBar.push_back(&character("Kid" + std::to_string(i), {0, 0, 0}, &point(*theBar, i)));
    runSeconds(1);  // the silent closing at start
  }
  void open() {
    clickBar();
    runSeconds(1);
  }
  int clicks() {
    int n = 0;
    for (const auto& r : world.system<AudioSystem>().records()) n += r.clip.find("click") != std::string::npos;
    return n;
  }
  int standingOn(const CharacterManager& c) {
    for (size_t i = 0; i < theBar->arrayOfStandingPoints.size(); ++i)
      if (c.node().parent() == theBar->arrayOfStandingPoints[i].get()) return static_cast<int>(i);
    return -1;
  }
  Vec2 grip(const CharacterManager& c) {
    Vec3 p = c.node().position();
    return {p.x, p.y + kGrip};
  }
};

TEST_F(CharacterBarTest, OpensAndClosesWithTheCameraAndHidesTheCharactersWhenClosed) {
  build(4, {0, 2});
  EXPECT_FALSE(theBar->object().activeSelf()) << "starts closed";
  EXPECT_EQ(clicks(), 0) << "the closing at start is silent";
  EXPECT_NEAR(onBar[0]->node().localScale().x, 0.1f, 1e-3);
  Vec3 barAt = theBar->node().position();

  clickBar();
  EXPECT_TRUE(theBar->object().activeSelf());
  EXPECT_TRUE(CameraController::stop(world)) << "no panning while the bar moves";
  runSeconds(1);
  EXPECT_NEAR(cameraObject->node().position().y, -2.2f, 1e-3) << "down by the strip's height";
  EXPECT_NEAR(theBar->node().position().y, barAt.y, 1e-3) << "the bar stays put in the world";
  EXPECT_TRUE(theBar->isCharacterPanelOpen);
  EXPECT_FALSE(CameraController::stop(world));
  EXPECT_NEAR(onBar[1]->node().localScale().x, 0.7f, 1e-3);
  EXPECT_TRUE(onBar[1]->arrayOfHands[0]->object().activeSelf());
  EXPECT_TRUE(onBar[1]->isAllowToDrag);

  clickBar();
  runSeconds(1);
  EXPECT_NEAR(cameraObject->node().position().y, 0, 1e-3);
  EXPECT_FALSE(theBar->object().activeSelf());
  EXPECT_FALSE(theBar->isCharacterPanelOpen);
  EXPECT_FALSE(onBar[1]->arrayOfHands[0]->object().activeSelf());
  EXPECT_FALSE(onBar[1]->isAllowToDrag);
  EXPECT_EQ(clicks(), 2);

  GameManager::Instance(world).ForUI = true;
  clickBar();
  runSeconds(1);
  EXPECT_FALSE(theBar->object().activeSelf()) << "a covered scene ignores the button";
}

TEST_F(CharacterBarTest, ScrollsWithinItsLimitsAndAStretchedBarDoesNotScroll) {
  build(4, {0}, 20);
  open();
  // View 17.78 wide: the 20-unit strip may move 1.11 either way.
  EXPECT_NEAR(theBar->maximumX(), 10 - 8.889f, 1e-2);
  EXPECT_NEAR(theBar->minimumX(), -(10 - 8.889f), 1e-2);
  Vec3 strip = theBar->node().position();
  down({strip.x + 3, strip.y - 0.9f});  // an empty part of the strip
  move({strip.x + 3.5f, strip.y - 0.9f});
  EXPECT_NEAR(theBar->node().localPosition().x, 0.5f, 1e-3);
  move({strip.x + 8, strip.y - 0.9f});
  EXPECT_NEAR(theBar->node().localPosition().x, theBar->maximumX(), 1e-4) << "stops at the limit";
  EXPECT_TRUE(CameraController::stop(world)) << "the room does not pan under a scroll";
  up();
  EXPECT_FALSE(CameraController::stop(world));
}

TEST_F(CharacterBarTest, AStretchedBarIsExactlyTheViewWide) {
  buildRoom();
  auto& b = bar(2, 12);
  b.isScrollingOff = true;
  runSeconds(1);
  EXPECT_NEAR(b.object().getComponent<SpriteView>()->worldBounds().size().x, 2 * camera->halfWidth(), 1e-3);
  EXPECT_NEAR(b.minimumX(), 0, 1e-4);
  EXPECT_NEAR(b.maximumX(), 0, 1e-4);
  EXPECT_FALSE(b.isScrollingOff);
}

TEST_F(CharacterBarTest, ACharacterGoesIntoTheRoomAndBackOntoTheNearestFreePoint) {
  build(4, {0, 1, 2});
  open();
  CharacterManager& kid = *onBar[1];
  drag(grip(kid), {2, -4 + kGrip});
  EXPECT_FALSE(kid.isInCharacterBar);
  EXPECT_EQ(standingOn(kid), -1);
  EXPECT_NEAR(kid.node().position().y, -4, 0.05f);
  EXPECT_EQ(kid.node().localScale(), (Vec3{0.7f, 0.7f, 0.7f})) << "the bar's size in the room, every way";
  for (SpriteView* v : kid.spriteViews()) EXPECT_EQ(v->sortingLayerName, "Default") << "drawn in the room";

  // A cup in its right hand goes home when the character goes back.
  auto& cup = item("Cup", {-5, -3.6f, 0}, {0}, 0.5f);
  cup.arrayOfAreasToCollideWith.emplace_back(kid.arrayOfHands[1]->object().getComponent<Collider>());
  Vec3 hand = kid.arrayOfHands[1]->position();
  drag({-5, -3.6f}, {hand.x, hand.y});
  ASSERT_EQ(kid.heldItem(1), &cup.object());

  // Let go over point 3 of the bar: point 1 is free too but farther.
  Vec3 p3 = point(*theBar, 3).position();
  drag(grip(kid), {p3.x + 0.2f, p3.y + kGrip});
  EXPECT_EQ(standingOn(kid), 3);
  EXPECT_TRUE(kid.isInCharacterBar);
  EXPECT_EQ(kid.node().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_NEAR(kid.node().localScale().x, 0.7f, 1e-4);
  EXPECT_EQ(playing(kid), "idle");
  EXPECT_EQ(kid.heldItem(1), nullptr);
  EXPECT_NEAR(cup.node().position().x, -5, 1e-3) << "the cup went back where it started";
  EXPECT_FALSE(kid.arrayOfHands[0]->object().getComponent<Collider>()->enabled());
  EXPECT_FALSE(kid.arrayOfHands[1]->object().getComponent<Collider>()->enabled());
  for (SpriteView* v : kid.spriteViews())
    if (v->object().activeInHierarchy()) {
      EXPECT_EQ(v->sortingLayerName, "Character_Layer");
    }
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(CharacterBarTest, TheOthersStepAsideForACharacterDraggedAlongTheBar) {
  // A, B, dragged, C: dragged towards point 0, A and B step right; let go, it takes point 0.
  build(4, {0, 1, 2, 3});
  open();
  CharacterManager &a = *onBar[0], &b = *onBar[1], &dragged = *onBar[2], &c = *onBar[3];
  Vec3 p0 = point(*theBar, 0).position();
  down(grip(dragged));
  ASSERT_EQ(held(), &dragged.object());
  move({p0.x + 1, p0.y + kGrip});
  move({p0.x, p0.y + kGrip});
  runSeconds(0.3f);
  EXPECT_EQ(standingOn(a), 1);
  EXPECT_EQ(standingOn(b), 2);
  EXPECT_EQ(standingOn(c), 3);
  EXPECT_NEAR(a.node().localPosition().x, 0, 1e-3) << "slid onto its new point";
  up();
  runSeconds(0.5f);
  EXPECT_EQ(standingOn(dragged), 0);
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(CharacterBarTest, ACharacterFromTheRoomOverTheBarShiftsNoOneButIsTakenBack) {
  build(3, {0, 2});
  open();
  CharacterManager& kid = *onBar[0];
  drag(grip(kid), {0, -4 + kGrip});
  ASSERT_FALSE(kid.isInCharacterBar);
  Vec3 p2 = point(*theBar, 2).position();
  down(grip(kid));
  move({p2.x - 0.3f, p2.y + kGrip});
  move({p2.x, p2.y + kGrip});
  EXPECT_EQ(standingOn(*onBar[1]), 2) << "a touch begun in the room makes no room";
  // The button pressed while dragging over the open bar takes the character in first.
  clickBar();
  EXPECT_TRUE(kid.isInCharacterBar);
  int p = standingOn(kid);
  EXPECT_TRUE(p == 0 || p == 1) << p;
  up();
  runSeconds(1);
  EXPECT_FALSE(theBar->object().activeSelf());
  EXPECT_NEAR(kid.node().localScale().x, 0.1f, 1e-3) << "shrunk with the others";
}

TEST_F(CharacterBarTest, ABarWithoutPointsNeverLeavesACharacterHangingOrPickUpsLocked) {
  build(0, {});
  auto& kid = character("Kid", {0, -4, 0});
  kid.isInCharacterBar = false;
  kid.isAlreadyOnGround = true;
  open();
  Vec3 strip = theBar->node().position();
  drag({0, -4 + 1.5f}, {2, strip.y + 1.5f});  // let go over the open bar
  EXPECT_NE(kid.node().parent(), nullptr) << "dropped by the item mover";
  EXPECT_FALSE(ItemMover::stop(world));
  mover().previousPosition = {0, -6.5f, 0};  // as if the drag had begun on the bar
  kid.ResetMyCharacter();
  EXPECT_FALSE(kid.isInCharacterBar) << "nowhere to stand: back into the room";
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(CharacterBarTest, NearestPointSearchesPreferTheLowerIndexAndCountTakenPointsAsFar) {
  build(4, {1});
  auto& probe = world.createObject("Probe", &theBar->node());
  probe.node().setLocalPosition({0, -0.65f, 0});  // halfway between points 1 and 2
  EXPECT_EQ(theBar->FindTheNearestChildPoint(probe.node()), 1);
  EXPECT_EQ(theBar->FindTheNearestChild_WithoutParent(probe.node()), 2) << "point 1 is taken";
  probe.node().setLocalPosition({-1, -0.65f, 0});  // on point 1
  EXPECT_EQ(theBar->FindTheNearestChild_WithoutParent(probe.node()), 0) << "equally near 0 and 2";
}

}  // namespace
}  // namespace playrooms::testing
