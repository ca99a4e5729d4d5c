// Clothes let go on characters, areas and the floor: garment swaps, folding, the vanishing area,
// and the hanger dresses' left-hand rule.
#include "characters/character_room.h"

namespace playrooms::testing {
namespace {

// The asset is copied before it gets its name, so naming one picture leaves the sprite that
// boxSprite returned as it was. The name is kept in path, which is what shown() reads back.
Sprite picture(const std::string& name, float w, float h) {
  Sprite s = boxSprite(w, h);
  auto named = std::make_shared<SpriteAsset>(*s);
  named->path = name;
  return named;
}

class ClothingTest : public CharacterRoom {
 protected:
  SceneObject* floorStrip = nullptr;

  // buildRoom comes first because bar() hangs its strip on the camera object. The floor is at y
  // -4, the same height as the feet of the characters in these tests.
  void build() {
    buildRoom();
    floorStrip = &ground("Floor", {0, -4, 0}, 30, 1);
    bar(4);
  }
  // The two flags put the character in the state of one that has left the bar and been set down,
  // so a test can start with the clothes.
  CharacterManager& standing(const std::string& name, Vec3 feet) {
    auto& c = character(name, feet);
    c.isInCharacterBar = false;
    c.isAlreadyOnGround = true;
    return c;
  }
  // The two cloth types spell their list of unfolded pictures differently. The choice has to be
  // made with if constexpr: the branch not taken is dropped for that T, so a member it lacks does
  // not stop the build.
  template <class T>
  void pictures(T& cloth, const std::string& kind, int count) {
    for (int i = 0; i < count; ++i) {
      cloth.arrayOfFoldedTextures.push_back(picture(kind + std::to_string(i) + "_folded", 1.2f, 0.7f));
      Sprite open = picture(kind + std::to_string(i) + "_unfolded", 1.4f, 1.7f);
      if constexpr (std::is_same_v<T, ClothAttacherObjects>) cloth.arrayofUnFoldedTexture.push_back(open);
      else cloth.arrayOfunFoldedTextures.push_back(open);
    }
  }
  // The number is also the index of the folded picture shown at the start, so it must be below
  // count. The tag serves as the picture name too: garment("Dress", 2, ...) starts out showing
  // "Dress2_folded".
  ClothAttacherObjects& garment(const std::string& tag, int number, Vec3 at, int count = 3) {
    auto& c = item<ClothAttacherObjects>(tag + "Item", at, {0}, 1.2f);
    c.object().tag = tag;
    c.currentIndexHolding = number;
    pictures(c, tag, count);
    c.object().getComponent<SpriteView>()->sprite = c.arrayOfFoldedTextures[static_cast<size_t>(number)];
    return c;
  }
  static std::string shown(const Interactable& i) { return i.object().getComponent<SpriteView>()->sprite->path; }
  // This returns the index of the first garment switched on, or -1 when none is. That is the same
  // -1 a character keeps as its dress number when it wears nothing, so the two can be compared.
  static int active(const std::vector<Ref<SceneObject>>& garments) {
    for (size_t i = 0; i < garments.size(); ++i)
      if (garments[i]->activeSelf()) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(ClothingTest, ADressAndShoesLetGoOnACharacterSwapWithWhatItWore) {
  build();
  auto& kid = standing("Kid", {0, -4, 0});
  auto& dress = garment("Dress", 2, {-6, -3.9f, 0});
  dress.arrayOfObjectPlacedSounds = {voice("sparkle")};
  auto& shoes = garment("Shoes", 1, {-3, -3.9f, 0}, 2);
  runSeconds(1);
  down({-6, -3.6f});
  EXPECT_EQ(shown(dress), "Dress2_unfolded") << "carried unfolded";
  // The finger goes over in steps and ends at (0, -2.5), inside the character's box of x -0.6 to
  // 0.6 and y -4 to -1.
  for (Vec2 p : {Vec2{-4, -2}, Vec2{-1, -1.5f}, Vec2{0, -2.5f}}) move(p);
  up();
  runSeconds(1);
  EXPECT_EQ(kid.currentDressNumber, 2);
  EXPECT_EQ(active(kid.arrayOfDress), 2);
  int sparkles = 0;
  // Counting the records by name shows that the sound was played once, not merely that it was
  // played.
  for (const auto& r : world.system<AudioSystem>().records()) sparkles += r.clip.find("sparkle") != std::string::npos;
  EXPECT_EQ(sparkles, 1) << "the swap is heard";
  EXPECT_EQ(dress.currentIndexHolding, 0) << "the item is now the dress the character took off";
  EXPECT_EQ(shown(dress), "Dress0_folded");
  EXPECT_NEAR(dress.node().position().y, -4, 1e-3) << "fell to the floor";
  // The pick-up switch must be free again after the swap, or the next drag would take nothing.
  EXPECT_FALSE(ItemMover::stop(world));

  drag({-3, -3.6f}, {0.2f, -2.5f});
  EXPECT_EQ(kid.currentShoesNumber, 1);
  EXPECT_EQ(active(kid.arrayOfShoes), 1);
  EXPECT_EQ(shoes.currentIndexHolding, 0);
  EXPECT_EQ(shown(shoes), "Shoes0_folded");
  EXPECT_FALSE(ItemMover::stop(world));

  // The next pick-up works: the dress swaps back.
  Vec3 at = dress.node().position();
  // The press is worked out from where the dress came to rest, since the swap moved it away from
  // its first place. The character now wears 2 and the item holds 0, so a second swap must give
  // back both numbers.
  drag({at.x, at.y + 0.3f}, {0, -2.5f});
  EXPECT_EQ(kid.currentDressNumber, 0);
  EXPECT_EQ(dress.currentIndexHolding, 2);
}

TEST_F(ClothingTest, ACharacterThatTakesNoneOfTheGarmentIsPassedOver) {
  build();
  auto& bare = standing("Bare", {-4, -4, 0});  // wears no dress at all
  // The dresses are switched off before the first frame runs. The assertion after the first second
  // checks that the character has by then found its number to be -1.
  for (auto& d : bare.arrayOfDress) d->setActive(false);
  auto& choosy = standing("Choosy", {4, -4, 0});
  choosy.willChangeDress = false;
  auto& dress = garment("Dress", 1, {-8, -3.9f, 0});
  runSeconds(1);
  ASSERT_EQ(bare.currentDressNumber, -1);
  drag({-8, -3.6f}, {-4, -2.5f});
  EXPECT_EQ(bare.currentDressNumber, -1);
  EXPECT_EQ(active(bare.arrayOfDress), -1) << "still wears nothing";
  EXPECT_EQ(dress.currentIndexHolding, 1);
  EXPECT_NEAR(dress.node().position().y, -4, 1e-3) << "fell as any prop";
  // A number of -1 is no index into arrayOfDress, so passing this character over must leave the
  // log without errors.
  EXPECT_EQ(errorLines(), 0);

  Vec3 at = dress.node().position();
  drag({at.x, at.y + 0.3f}, {4, -2.5f});
  // This character does wear dress 0 but refuses to change, so both numbers stay as they were: 0
  // on the character and 1 on the item.
  EXPECT_EQ(choosy.currentDressNumber, 0);
  EXPECT_EQ(dress.currentIndexHolding, 1);
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(ClothingTest, FoldedOnItsFoldedAreasOnlyAndBackUnderItsParentFromAVanishingArea) {
  build();
  auto& shelf = area("Shelf", {-4, 1, 0}, {3, 1}, {{0, 0, 0}});
  auto& hook = area("Hook", {0, 2, 0}, {2, 1}, {{0, 0, 0}});
  auto& basket = area("Basket", {5, -2, 0}, {2, 1}, {{0, 0, 0}});
  basket.isTouchedObjectReset = true;
  // The dress starts under a room moved away from the origin.
  auto& room = world.createObject("Corner");
  room.node().setPosition({-6, -1, 0});
  auto& dress = garment("Dress", 1, {0, -2.9f, 0});
  // With false the dress keeps its local position, so (0, -2.9) under a room at (-6, -1) puts it
  // at (-6, -3.9) in the world. The start is read after this step because the end of the test
  // compares against it.
  dress.node().setParent(&room.node(), false);
  Vec3 start = dress.node().position();
  for (auto* a : {&shelf, &hook, &basket}) accept(dress, *a);
  // All three areas accept the dress, but only the shelf is listed as a folded area. That is why
  // the same dress hangs unfolded on the hook and lies folded on the shelf.
  dress.myFoldedArea.emplace_back(shelf.object().getComponent<Collider>());
  runSeconds(1);

  drag({start.x, start.y + 0.3f}, {0, 2});
  EXPECT_EQ(dress.node().parent(), hook.arrayOfPoints[0].get());
  EXPECT_EQ(shown(dress), "Dress1_unfolded") << "hangs unfolded";
  drag({0, 2}, {-4, 1});
  EXPECT_EQ(dress.node().parent(), shelf.arrayOfPoints[0].get());
  EXPECT_EQ(shown(dress), "Dress1_folded");
  EXPECT_FALSE(ItemMover::stop(world));

  // The short wait of 0.3 catches the dress while it is shrunk to nothing. The 1.2 seconds after
  // it are for the way back to its parent, place and size.
  drag({-4, 1.2f}, {5, -2}, 0.3f);
  EXPECT_NEAR(dress.node().localScale().x, 0, 1e-3) << "vanished into the basket";
  runSeconds(1.2f);
  EXPECT_EQ(dress.node().parent(), &room.node()) << "back under its first parent";
  EXPECT_NEAR(dress.node().position().x, start.x, 1e-3);
  EXPECT_NEAR(dress.node().position().y, start.y, 1e-3);
  EXPECT_NEAR(dress.node().localScale().x, 1, 1e-3);
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(ClothingTest, AHangerDressFollowsTheLeftHandRuleAndNeverLocksPickUps) {
  build();
  auto& kid = standing("Kid", {0, -4, 0});
  kid.willChangeDress = false;  // not asked by hanger dresses
  auto& shy = standing("Shy", {6, -4, 0});
  auto& hanger = item<ClothAttacherObjects2>("Hanger", {-6, -3.5f, 0}, {0}, 1.2f);
  hanger.object().tag = "Shoes";  // the tag does not matter: a dress is swapped
  hanger.currentIndexHolding = 2;
  pictures(hanger, "Dress", 3);
  auto& hook = area("Hook", {-3, 2, 0}, {2, 1}, {{0, 0, 0}});
  accept(hanger, hook);
  int placed = 0;
  // The counter tells a dress that is still moving to the hook from one that has arrived there.
  hook.OnObjectPlaced.add(&placed, [&](Node&) { ++placed; });
  runSeconds(1);

  // An x of 0.85 is past the edge of the body's box at 0.6 but within the right hand's box, which
  // runs from 0.5 to 1.1. The swap must therefore work without the finger being over the body.
  drag({-6, -3.5f}, {0.85f, -2.5f});  // touching the character's side
  EXPECT_EQ(kid.currentDressNumber, 2);
  EXPECT_EQ(active(kid.arrayOfDress), 2);
  EXPECT_EQ(hanger.currentIndexHolding, 0);
  EXPECT_EQ(shown(hanger), "Dress0_folded");
  EXPECT_NEAR(hanger.node().position().y, -4, 1e-3) << "dropped to the nearest floor";
  EXPECT_FALSE(ItemMover::stop(world)) << "the next pick-up may start";

  // The character still wears a dress and is still touched, so the hidden left hand is the one
  // thing that can prevent the swap.
  shy.arrayOfHands[0]->object().setActive(false);
  Vec3 at = hanger.node().position();
  // The hanger is gripped 0.4 to the right of its middle and let go at 6.4, which leaves it
  // centred on the character at x 6.
  drag({at.x + 0.4f, at.y + 0.3f}, {6.4f, -2.5f});
  EXPECT_EQ(shy.currentDressNumber, 0) << "left hand hidden: no swap";
  EXPECT_NEAR(hanger.node().position().x, -6, 1e-3) << "back to its start";
  EXPECT_FALSE(ItemMover::stop(world));

  // After 0.1 seconds the hanger is still on its way and the count must be 0. The next 0.3 seconds
  // bring it to the hook, where it is counted once.
  drag({-6, -3.5f}, {-3, 2}, 0.1f);
  EXPECT_EQ(placed, 0);
  runSeconds(0.3f);
  EXPECT_EQ(placed, 1) << "the hook hears of it when it has arrived";
  EXPECT_FALSE(ItemMover::stop(world));
  drag({-3, 2}, {-8, -3});
  EXPECT_EQ(held(), nullptr);
  EXPECT_NEAR(hanger.node().position().y, -4, 1e-3) << "picked up again and dropped on the floor";
}

TEST_F(ClothingTest, AHangerDressFromAVanishingAreaIsBackOnItsHookAsAHookItem) {
  build();
  auto& hook = area("Hook", {-6, 1, 0}, {2, 1}, {{0, 0, 0}});
  auto& basket = area("Basket", {5, -2, 0}, {2, 1}, {{0, 0, 0}});
  basket.isTouchedObjectReset = true;
  // The hook's point is the parent here, so (0, 0, 0) is counted from that point and the hanger is
  // pressed at (-6, 1).
  auto& hanger = item<ClothAttacherObjects2>("Hanger", {0, 0, 0}, {0}, 1.2f, hook.arrayOfPoints[0].get());
  pictures(hanger, "Dress", 3);
  hanger.ChildOfPAO = true;  // it starts on the hook
  accept(hanger, hook);
  accept(hanger, basket);
  runSeconds(1);
  // The wait of 2.5 seconds is long enough for both the shrinking and the growing back, so the
  // checks see the end state.
  drag({-6, 1}, {5, -2}, 2.5f);
  EXPECT_EQ(hanger.node().parent(), hook.arrayOfPoints[0].get()) << "grown back on its hook";
  EXPECT_TRUE(hanger.ChildOfPAO) << "and marked as resting on it, as it began";
  EXPECT_FALSE(ItemMover::stop(world));
}

// The overlap may list the floor strip before the character whose feet stand on it: a garment
// let go over the feet was aimed at the character, and dresses it.
TEST_F(ClothingTest, AGarmentLetGoOverACharactersFeetDressesIt) {
  build();
  auto& kid = standing("Kid", {0, -4, 0});
  auto& dress = garment("Dress", 2, {-6, -3.9f, 0});
  runSeconds(1);
  Vec3 feet = kid.node().position();
  Vec2 at{feet.x, feet.y + 0.2f};
  const Vec2 grip{0, -0.3f};  // picked 0.3 above its middle
  // The circle is placed where the middle of the garment will be, not where the finger is: (0,
  // -3.8) plus the grip gives (0, -4.1). With a radius of 0.3 it reaches up to y -3.8, so it meets
  // both the floor and the lower edge of the character's box.
  std::vector<Collider*> under = world.system<Physics>().overlapCircleAll(at + grip, 0.3f);
  ASSERT_FALSE(under.empty());
  // This checks the condition the test depends on. If the character were listed first, a plain
  // choice of the first collider would dress it too and the test would prove nothing.
  ASSERT_TRUE(isGround(*under.front())) << "the floor is listed first there";
  drag({-6, -3.6f}, at);
  EXPECT_EQ(kid.currentDressNumber, 2) << "the character took the dress";
  EXPECT_EQ(shown(dress), "Dress0_folded") << "the item is what the character wore";
}

}  // namespace
}  // namespace playrooms::testing
