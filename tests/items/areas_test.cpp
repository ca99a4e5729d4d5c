// Placing areas on their own: points collected from children, the depth they prescribe, the
// instrument spot, and pick-ups locked while a placement moves.
#include "items/room_fixture.h"

namespace playrooms::testing {
namespace {

using AreasTest = Room;

// The name is pasted into the JSON text unescaped, so it must not contain quotes or backslashes.
Clip namedClip(const std::string& name) {
  return ClipLibrary::parse(std::string(R"({"name": ")") + name + R"(", "length": 1, "loop": true})");
}

TEST_F(AreasTest, AutoGetCollectsChildrenWhenTheAreaIsSwitchedOn) {
  buildRoom();
  auto& shelf = area("Shelf", {0, 0, 0}, {4, 1}, {});
  shelf.isAutoGet = true;
  world.createObject("A", &shelf.node());
  // Points are gathered at the moment of switching on, so a child added to an enabled area needs
  // this off and on to be picked up.
  shelf.setEnabled(false);
  shelf.setEnabled(true);
  ASSERT_EQ(shelf.arrayOfPoints.size(), 1u);
  world.createObject("B", &shelf.node());
  shelf.setEnabled(false);
  shelf.setEnabled(true);
  // Two, not three: collecting again must not list A a second time.
  ASSERT_EQ(shelf.arrayOfPoints.size(), 2u);
  EXPECT_EQ(shelf.arrayOfPoints[1]->object().name, "B");
}

TEST_F(AreasTest, ThePlaceOrderFollowsTheReferenceDrawingChangedAtRunTime) {
  buildRoom();
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{-1, 0, 0}, {1, 0, 0}}, 7);
  auto& a = item("A", {-6, 0, 0});
  auto& b = item("B", {6, 0, 0});
  accept(a, shelf);
  accept(b, shelf);
  frame();
  drag({-6, 0}, {-1, 2});
  EXPECT_EQ(a.GetLowesetSortingOrder(), 8);
  // Changed between the two drops. The first item lands at 7 + 1 = 8 and the second at 20 + 1 =
  // 21, so the order has to be read at each drop and not remembered from set-up.
  shelf.objectForReference_SP->sortingOrder = 20;
  drag({6, 0}, {1, 2});
  EXPECT_EQ(b.GetLowesetSortingOrder(), 21);
}

TEST_F(AreasTest, TouchesDuringAPlacementMovePickNothing) {
  buildRoom();
  // The only point is at x 1.5 while the book is let go at x -1.5, which leaves it three units to
  // travel and keeps the move running when the next touch comes.
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{1.5f, 0, 0}});
  auto& book = item("Book", {-6, 0, 0});
  auto& ball = item("Ball", {6, 0, 0});
  accept(book, shelf);
  frame();
  drag({-6, 0}, {-1.5f, 2}, 0.1f);
  // Confirms that the lock is on before the press. Without it, an empty hand below could have some
  // other cause.
  ASSERT_TRUE(ItemMover::stop(world));
  down({6, 0});
  EXPECT_EQ(held(), nullptr);
  up();
  // Long enough for the move to end. The same press at the same place then succeeds, so the lock
  // alone had kept the ball from being picked up.
  runSeconds(0.3f);
  down({6, 0});
  EXPECT_EQ(held(), &ball.object());
}

TEST_F(AreasTest, TheInstrumentSpotMakesTheCharacterPlayUntilItIsEmptied) {
  buildRoom();
  auto& character = world.createObject("Kid");
  auto& player = character.addComponent<AnimPlayer>();
  player.clipList = {namedClip("Ideal Position")};
  // The state names are what the spot asks for, so both must exist on the player: one for a filled
  // spot, the other for an emptied one.
  player.states = {{"PlayGuitar", "", namedClip("strum"), 1}, {"Ideal Position", "", namedClip("Ideal Position"), 1}};
  auto& stage = world.createObject("Stage");
  auto& spot = world.createObject("Spot", &stage.node());
  auto& handler = stage.addComponent<PlacingObjectDataEventHandler>();
  handler.character = Ref<SceneObject>(&character);
  frames(2);
  EXPECT_EQ(player.currentState(), "Ideal Position") << "nothing is asked at an empty start";
  // A bare object without components is enough: being a child of the spot is what starts the
  // playing, and losing that parent ends it.
  auto& guitar = world.createObject("Guitar", &spot.node());
  frames(2);
  EXPECT_EQ(player.currentState(), "PlayGuitar");
  guitar.node().setParent(nullptr);
  frame();
  EXPECT_EQ(player.currentState(), "Ideal Position");
}

TEST_F(AreasTest, TwoEffectsInOneFrameAreBothHeardAndLoopsSwitch) {
  buildRoom();
  frame();
  // The name becomes part of the clip's path, which is how the loop check below tells "hum" from
  // "water".
  auto clip = [](const char* n) {
    return AudioLibrary::fromRecipeText(std::string("sounds/") + n + ".sound.json",
                                        R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.5}]})");
  };
  sound->PlayEffect(clip("a"));
  sound->PlayEffect(clip("b"));
  // No frame runs between the two calls, so the second effect must join the first and not cut it
  // off.
  EXPECT_EQ(effects->playingOneShots(), 2);
  sound->PlayLoop(clip("water"));
  // Both loops share one source, so the second replaces the first. Stopping then clears the clip
  // as well as the sound.
  sound->PlayLoop(clip("hum"));
  EXPECT_TRUE(sound->loopSource->isPlaying());
  EXPECT_NE(sound->loopSource->clip->path.find("hum"), std::string::npos);
  sound->StopLoop();
  EXPECT_FALSE(sound->loopSource->isPlaying());
  EXPECT_EQ(sound->loopSource->clip, nullptr);
}

}  // namespace
}  // namespace playrooms::testing
