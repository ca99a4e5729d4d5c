// Characters let go in the room: onto the floor, a seat, back where the drag began; their hands,
// voices and clothes switches.
#include "characters/character_room.h"

namespace playrooms::testing {
namespace {

constexpr float kGrip = 1.5f;  // the fixture's pick-up box is centred this far above the feet

class CharacterDropTest : public CharacterRoom {
 protected:
  // Both pointers stay null until a test sets them. The last two tests do not call build(), so
  // they have no floor.
  CharacterBarController* theBar = nullptr;
  SceneObject* floorStrip = nullptr;

  // A room with a floor at y -4, a bar of four points and, if wanted, a seat at (4, -1).
  void build() {
    // Runs no time itself: tests add their seats and characters first and then let everything
    // start together.
    buildRoom();
    floorStrip = &ground("Floor", {0, -4, 0}, 30, 1);
    theBar = &bar(4);
  }
  // The area is 2 wide around its centre, so the default seat reaches from x 3 to x 5, with its
  // single point in the middle. The clip name is what the tests expect a seated character to play.
  PlacingObjectData& seat(Vec3 at = {4, -1, 0}) {
    auto& s = area("Seat", at, {2, 1}, {{0, 0, 0}}, 6);
    s.clipToPlay = "sit";
    return s;
  }
  // The flags are set straight after creation, before time runs, so that the character starts as
  // one standing in the room and not on the bar.
  CharacterManager& standing(const std::string& name, Vec3 feet) {
    auto& c = character(name, feet);
    c.isInCharacterBar = false;
    c.isAlreadyOnGround = true;
    return c;
  }
  // Carries a character by its body so that its feet end at `feet`.
  void carry(CharacterManager& c, Vec2 feet, float settle = 1.0f) {
    // The grip offset is added at both ends, so the feet travel exactly as far as the finger. A
    // settle of 0 returns with the landing still under way, for tests that look at the middle of
    // it.
    Vec3 from = c.node().position();
    drag({from.x, from.y + kGrip}, {feet.x, feet.y + kGrip}, settle);
  }
  static bool enabled(const Ref<Node>& hand) { return hand->object().getComponent<Collider>()->enabled(); }
};

TEST_F(CharacterDropTest, OnTheFloorItStandsUnderTheFloorsParentWithHandsReady) {
  build();
  auto& kid = standing("Kid", {-6, -4, 0});
  runSeconds(1);
  ASSERT_EQ(kid.node().parent(), floorStrip->node().parent()) << "settled at start";
  carry(kid, {2, -4.05f});
  EXPECT_EQ(kid.node().parent(), floorStrip->node().parent());
  EXPECT_FALSE(kid.isInCharacterBar);
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_TRUE(enabled(kid.arrayOfHands[0]) && enabled(kid.arrayOfHands[1])) << "hands take items on the floor";
  EXPECT_EQ(kid.clipOnDisable(), "idle") << "the pick-up remembers the idle clip";
}

// Follows the landing in time: 0.1 seconds after letting go the character already has its new
// parent and clip, but pick-ups are locked and the area has heard nothing. After 0.3 more the
// event has come exactly once and the lock is off.
TEST_F(CharacterDropTest, OnASeatItSitsAtOnceAndTheAreaHearsOfItWhenItHasArrived) {
  build();
  auto& chair = seat();
  auto& kid = standing("Kid", {-6, -4, 0});
  accept(kid, chair);
  int placed = 0;
  chair.OnObjectPlaced.add(&placed, [&](Node&) { ++placed; });
  runSeconds(1);
  carry(kid, {4.1f, -1}, 0);
  runSeconds(0.1f);
  EXPECT_EQ(kid.node().parent(), chair.arrayOfPoints[0].get());
  EXPECT_EQ(playing(kid), "sit") << "the clip starts before the snap has finished";
  EXPECT_EQ(kid.clipOnDisable(), "sit");
  EXPECT_EQ(placed, 0);
  EXPECT_TRUE(ItemMover::stop(world));
  runSeconds(0.3f);
  EXPECT_EQ(placed, 1);
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_NEAR(kid.node().position().x, 4, 1e-3);
  EXPECT_FALSE(enabled(kid.arrayOfHands[0]) || enabled(kid.arrayOfHands[1])) << "a seated character takes nothing";
  EXPECT_EQ(kid.node().localScale().x, kid.originalScale.x);

  // Shown again after being hidden, it sits on.
  kid.object().setActive(false);
  // Puts another clip on while the character is hidden, so the "sit" seen after showing it again
  // must come from the remembered clip and not from a player that simply kept its state.
  kid.object().getComponent<AnimPlayer>()->play("idle");
  kid.object().setActive(true);
  EXPECT_EQ(playing(kid), "sit");
}

TEST_F(CharacterDropTest, ABodyAreaSharingThePickUpBoxNeverLocksASeatedCharacterIn) {
  build();
  auto& chair = seat();
  auto& kid = standing("Kid", {-6, -4, 0});
  // Areas on a character normally go quiet while it sits, as the hands do. Here the area shares
  // its collider with the pick-up box, and switching that off would leave nothing to grab the
  // character by.
  kid.object().addComponent<PlacingObjectData>();  // its collider is the pick-up box
  accept(kid, chair);
  runSeconds(1);
  carry(kid, {4, -1});
  ASSERT_EQ(kid.node().parent(), chair.arrayOfPoints[0].get());
  EXPECT_TRUE(kid.pickUpCollider()->enabled());
  carry(kid, {-2, -4});
  EXPECT_EQ(kid.node().parent(), floorStrip->node().parent()) << "picked up again from the seat";
}

TEST_F(CharacterDropTest, IgnoresAnAreaItIsNotGivenAndTakesOneThatOnlyTouchesItsFeet) {
  build();
  auto& listed = seat({4, -1, 0});
  auto& other = area("Other", {-3, -1, 0}, {2, 1}, {{0, 0, 0}});
  auto& kid = standing("Kid", {-8, -4, 0});
  accept(kid, listed);
  runSeconds(1);
  carry(kid, {-3, -1});
  EXPECT_NE(kid.node().parent(), other.arrayOfPoints[0].get());
  // A fall ends with the floor itself as parent, whereas a character let go right on the floor
  // gets the floor's parent, as the first test expects.
  EXPECT_EQ(kid.node().parent(), &floorStrip->node()) << "fell past the unlisted area onto the floor below";
  EXPECT_NEAR(kid.node().position().y, -4, 1e-3);
  // The feet are at 5.1 and the seat ends at 5, so the point itself misses; the circle reaches
  // back to 5.1 - 0.15 = 4.95 and touches.
  carry(kid, {5.1f, -1});  // 0.1 beyond the seat's right edge, within the 0.15 circle
  EXPECT_EQ(kid.node().parent(), listed.arrayOfPoints[0].get());
}

TEST_F(CharacterDropTest, LetGoOverNothingItGoesBackOnceAndNeverLoops) {
  build();
  auto& kid = standing("Kid", {-6, -4, 0});
  runSeconds(1);
  // Hidden after the character has settled. It stands under the floor's parent, not under the
  // floor, so it stays active itself.
  floorStrip->setActive(false);  // nothing anywhere now
  carry(kid, {3, 2});
  runSeconds(2);  // a reset that re-dropped for ever would still be moving it
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_NEAR(kid.node().position().x, -6, 1e-3);
  EXPECT_NEAR(kid.node().position().y, -4, 1e-3);
  // In the room the z scale stays 1; only x and y are 0.7.
  EXPECT_EQ(kid.node().localScale(), (Vec3{0.7f, 0.7f, 1}));
  EXPECT_FALSE(kid.recursionStopped());
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(CharacterDropTest, ADragThatBeganAtOrBelowTheBarLineGoesBackToTheBar) {
  build();
  auto& kid = standing("Kid", {0, 3, 0});
  floorStrip->setActive(false);  // in the room there is nothing to land on
  runSeconds(1);
  struct Case {
    float startY;
    bool toBar;
  };
  // The line itself belongs to the bar: -5.14 goes back there, while -5.13 stays in the room. One
  // character runs through all four cases, so it also has to switch from bar to room and back.
  for (Case c : {Case{-5.14f, true}, Case{-5.13f, false}, Case{-7, true}, Case{0, false}}) {
    // Stands in for a real drag: the reset decides by where the drag began, not by where the
    // character is now.
    mover().previousPosition = {2, c.startY, 0};
    kid.beginSettling();  // as in a drop that found nothing
    kid.ResetMyCharacter();
    EXPECT_EQ(kid.isInCharacterBar, c.toBar) << "drag began at y " << c.startY;
    // The points are children of the bar, so a character standing on one has the bar as its
    // grandparent.
    bool onAPoint = kid.node().parent() && kid.node().parent()->parent() == &theBar->node();
    EXPECT_EQ(onAPoint, c.toBar) << c.startY;
    if (!c.toBar) {
      EXPECT_NEAR(kid.node().position().y, c.startY, 1e-4) << "stays where the drag began";
    }
    EXPECT_EQ(kid.node().localScale(), (Vec3{0.7f, 0.7f, 1}));
    EXPECT_FALSE(ItemMover::stop(world));
  }
}

TEST_F(CharacterDropTest, HoldingSomethingInAPoseDrivingHandItTakesNoSeat) {
  build();
  auto& chair = seat();
  auto& kid = standing("Kid", {-6, -4, 0});
  accept(kid, chair);
  auto& cup = item("Cup", {-2, -3.6f, 0}, {0}, 0.5f);
  // Items go only to areas on their list, so the cup has to be given the right hand's collider
  // before it can be put there.
  cup.arrayOfAreasToCollideWith.emplace_back(kid.arrayOfHands[1]->object().getComponent<Collider>());
  runSeconds(1);
  Vec3 hand = kid.arrayOfHands[1]->position();
  drag({-2, -3.6f}, {hand.x, hand.y});
  // The rest means nothing unless the cup is really held: with empty hands this character would
  // take the seat, which accepts it.
  ASSERT_EQ(kid.heldItem(1), &cup.object());
  EXPECT_EQ(playing(kid), "hold");
  EXPECT_FALSE(kid.isAllowToChangeAnimation);

  carry(kid, {4, -1});
  EXPECT_NE(kid.node().parent(), chair.arrayOfPoints[0].get());
  EXPECT_NEAR(kid.node().position().y, -4, 1e-3) << "on the floor below the seat";
  EXPECT_EQ(kid.heldItem(1), &cup.object()) << "still holding";
  EXPECT_FALSE(ItemMover::stop(world));
}

// Every pick-up records the clip the character resumes when shown again, also while a held item
// drives its pose: a character that remembered a pose (it sat) and is carried off holding a cup
// must not come back in that pose.
TEST_F(CharacterDropTest, APickUpWhileHoldingRecordsTheIdleClipToResume) {
  build();
  auto& kid = standing("Kid", {-6, -4, 0});
  auto& cup = item("Cup", {-2, -3.6f, 0}, {0}, 0.5f);
  cup.arrayOfAreasToCollideWith.emplace_back(kid.arrayOfHands[1]->object().getComponent<Collider>());
  runSeconds(1);
  Vec3 hand = kid.arrayOfHands[1]->position();
  drag({-2, -3.6f}, {hand.x, hand.y});
  ASSERT_EQ(kid.heldItem(1), &cup.object());
  // Makes sure the held cup is driving the pose, since the pick-up with free hands is covered by
  // the first test.
  ASSERT_FALSE(kid.isAllowToChangeAnimation);
  kid.SetMyAnimationName("sit");  // the pose it remembered from a seat
  carry(kid, {-3, -4.05f});
  EXPECT_EQ(kid.clipOnDisable(), "idle") << "it was picked up: shown later it must not sit in the air";
}

// A clip event or a button may call the ground landing by name with its flag.
TEST_F(CharacterDropTest, TheGroundLandingIsCalledByNameWithItsFlag) {
  build();
  auto& kid = standing("Kid", {-6, -4, 0});
  runSeconds(1);
  const OperationInfo* op = kid.type().findOperation("DetectNearestGround");
  // Must stop here when the operation is missing, as the next line reads through the pointer.
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->argType, "bool");
  // Three units above the floor, so the flag alone cannot make it count as standing there.
  kid.node().setPosition({2, -1, 0});
  EXPECT_TRUE(callOperation(kid, "DetectNearestGround", OperationArg{true}));
  runSeconds(1);
  EXPECT_NEAR(kid.node().position().y, -4, 1e-3) << "not on the floor: it falls to the floor below";
  kid.node().setPosition({3, -4, 0});
  // The argument may also arrive as text and has to work like the bool above.
  EXPECT_TRUE(callOperation(kid, "DetectNearestGround", OperationArg{std::string("true")}));
  runSeconds(1);
  EXPECT_NEAR(kid.node().position().x, 3, 1e-3) << "on the floor it stays";
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(CharacterDropTest, ASeatThatAsksForItMakesTheHandsLetGo) {
  build();
  auto& letGoSeat = seat({4, -1, 0});
  letGoSeat.ResetHandItemsOnPlace = true;
  auto& keepSeat = seat({-4, -1, 0});
  std::vector<CharacterManager*> kids;
  std::vector<Interactable*> cups;
  for (int i = 0; i < 2; ++i) {
    auto& kid = standing("Kid" + std::to_string(i), {-8.0f + 2 * static_cast<float>(i), -4, 0});
    // Both children accept both seats, so the seat's own flag is the one thing that decides
    // whether the cup is dropped.
    accept(kid, letGoSeat);
    accept(kid, keepSeat);
    // A cup put straight into the left hand.
    cups.push_back(&item("Cup", {0, 0, 0}, {0}, 0.5f, &kid.arrayOfHands[0]->child(0)));
    kids.push_back(&kid);
  }
  runSeconds(1);
  carry(*kids[0], {4, -1});
  carry(*kids[1], {-4, -1});
  EXPECT_EQ(kids[0]->heldItem(0), nullptr);
  // From the seat's height of -1 down to the floor, not left hanging where the hand was.
  EXPECT_NEAR(cups[0]->node().position().y, -4, 1e-3) << "the cup fell to the floor";
  EXPECT_EQ(kids[1]->heldItem(0), &cups[1]->object()) << "kept on a seat that does not ask";
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(CharacterDropTest, FewerThanThreeVoicesNeverStopAPickUpHalfway) {
  build();
  std::vector<CharacterManager*> kids;
  for (size_t voices : {size_t{0}, size_t{1}, size_t{3}}) {
    // Spreads them out by voice count, at x -6, -2 and 6, so that a touch on one cannot pick up
    // another.
    auto& kid = standing("Kid" + std::to_string(voices), {-6.0f + 4 * static_cast<float>(voices), -4, 0});
    kid.CharacterVoices.resize(voices);
    kids.push_back(&kid);
  }
  runSeconds(1);
  for (CharacterManager* kid : kids) {
    size_t before = world.system<AudioSystem>().records().size();
    int pickUps = 0;
    // Several rounds, so that a pick-up that leaves something locked behind shows up as a missing
    // one in the next round.
    for (int i = 0; i < 6; ++i) {
      Vec3 feet = kid->node().position();
      down({feet.x, feet.y + kGrip});
      pickUps += held() == &kid->object();
      up();
      // Time to land again; a touch while the character is still settling would not pick it up and
      // would spoil the count.
      runSeconds(1);
    }
    EXPECT_EQ(pickUps, 6) << kid->CharacterVoices.size() << " voices";
    if (kid->CharacterVoices.empty()) {
      EXPECT_EQ(world.system<AudioSystem>().records().size(), before);
    }
  }
  EXPECT_EQ(errorLines(), 0);
}

TEST_F(CharacterDropTest, GarmentNumbersComeFromTheActiveGarmentsAndChangeOnlyTheGarments) {
  buildRoom();
  theBar = &bar(2);
  auto& none = character("None", {-4, 0, 0});
  for (auto& d : none.arrayOfDress) d->setActive(false);
  auto& two = character("Two", {4, 0, 0});
  // A second dress on top of the one already worn, which the set-up checks would reject; at run
  // time the higher index wins.
  two.arrayOfDress[2]->setActive(true);
  // The numbers are read from the garments at start, so the garments must be switched before this
  // frame.
  frame();
  EXPECT_EQ(none.currentDressNumber, -1);
  EXPECT_EQ(two.currentDressNumber, 2) << "the later active dress";
  EXPECT_EQ(two.currentShoesNumber, 0);

  two.currentDressNumber = 1;
  two.ChangeMyDressTo(1);
  EXPECT_FALSE(two.arrayOfDress[0]->activeSelf());
  EXPECT_TRUE(two.arrayOfDress[1]->activeSelf());
  EXPECT_FALSE(two.arrayOfDress[2]->activeSelf());
  // The number has to be refused before any garment is switched off, or the character would be
  // left with none.
  EXPECT_THROW(two.ChangeMyDressTo(5), SetupError);
  EXPECT_TRUE(two.arrayOfDress[1]->activeSelf()) << "a bad number leaves the character dressed";
}

TEST_F(CharacterDropTest, TheSecondHandSortingEventBeforeTheResetDoesNothing) {
  buildRoom();
  bar(1);
  auto& kid = character("Kid", {0, 0, 0});
  frame();
  // Taken before any event, so the comparison at the end covers two things: the second event
  // changed nothing, and the reset undid the first.
  std::vector<int> orders;
  for (SpriteView* v : kid.spriteViews()) orders.push_back(v->sortingOrder);
  kid.ChangeLeftHandSorting(1);
  EXPECT_TRUE(kid.animationEventLatched());
  // Arrives while the first event is still latched and must be ignored. The latch holds for both
  // hands until the reset clears it.
  kid.ChangeRightHandSorting(0);
  kid.ResetMyAnimatorEventValues();
  EXPECT_FALSE(kid.animationEventLatched());
  std::vector<int> after;
  for (SpriteView* v : kid.spriteViews()) after.push_back(v->sortingOrder);
  EXPECT_EQ(orders, after);
}

}  // namespace
}  // namespace playrooms::testing
