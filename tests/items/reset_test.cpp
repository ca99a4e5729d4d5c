// Putting items back where the scene began, and their sounds.
#include "items/room_fixture.h"
#include "platform/audio/audio_system.h"

namespace playrooms::testing {
namespace {

// Checks how ResetMe() returns items to where the scene began, and which sounds follow placing,
// lifting and resetting. An item's starting parent and position matter, so the tests set them up
// before the first frame. An item that began on an area is placed again through that area's free
// points, which takes time to settle, while other resets are checked at once. Sounds are read from
// the audio system's records or from the item's own looping channel.
class ResetTest : public Room {
 protected:
  AudioClipRef clip(const std::string& name) {
    return AudioLibrary::fromRecipeText("sounds/" + name + ".sound.json",
                                        R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})");
  }
};

TEST_F(ResetTest, AnItemThatStartedOnAnAreaIsPlacedAnewOnReset) {
  buildRoom();
  ground("Floor", {0, -4, 0});
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{-1, 0, 0}, {1, 0, 0}});
  // The position is local to the point, so the book starts at world (-1, 2), the spot where the
  // first drag picks it up.
  auto& book = item("Book", {0, 0, 0}, {0}, 1, shelf.arrayOfPoints[0].get());
  book.ChildOfPAO = true;
  accept(book, shelf);
  auto& other = item("Other", {-6, -3.6f, 0});
  accept(other, shelf);
  frame();
  // Another item takes the book's point while the book is away.
  drag({-1, 2}, {5, -3.6f});
  drag({-6, -3.6f}, {-1, 2});
  ASSERT_EQ(other.node().parent(), shelf.arrayOfPoints[0].get());
  book.ResetMe();
  runSeconds(0.4f);
  EXPECT_EQ(book.node().parent(), shelf.arrayOfPoints[1].get()) << "the nearest free point of its area";
  EXPECT_TRUE(book.ChildOfPAO);
}

TEST_F(ResetTest, AnItemThatNeverMovedIsPlacedAgainOnItsOwnPoint) {
  buildRoom();
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{-1, 0, 0}, {1, 0, 0}});
  auto& book = item("Book", {0, 0, 0}, {0}, 1, shelf.arrayOfPoints[1].get());
  book.ChildOfPAO = true;
  accept(book, shelf);
  frame();
  book.ResetMe();
  runSeconds(0.4f);
  EXPECT_EQ(book.node().parent(), shelf.arrayOfPoints[1].get());
  EXPECT_FALSE(ItemMover::stop(world));
}

TEST_F(ResetTest, NestedItemsAreRestoredWithTheirParentItem) {
  buildRoom();
  auto& tray = item("Tray", {0, 0, 0}, {0}, 2);
  auto& trayArea = tray.object().addComponent<PlacingObjectData>();
  (void)trayArea;
  auto& cup = item("Cup", {0.5f, 0.2f, 0}, {3}, 0.5f, &tray.node());
  frame();
  // The cup is moved while the tray is at the origin, so its local offset becomes (9, 9);
  // resetting the tray alone would leave the cup at x 9, not 0.5.
  cup.node().setPosition({9, 9, 0});
  tray.node().setPosition({4, 4, 0});
  tray.ResetMe();
  EXPECT_NEAR(tray.node().position().x, 0, 1e-4);
  EXPECT_EQ(cup.node().parent(), &tray.node());
  EXPECT_NEAR(cup.node().position().x, 0.5f, 1e-4);
}

TEST_F(ResetTest, DeleteOnResetRemovesTheItemAndFreesPickUp) {
  buildRoom();
  auto& bubble = item("Bubble", {0, 0, 0});
  bubble.deleteOnReset = true;
  frame();
  bubble.beginSettling();  // as in a drop that found nothing
  Ref<SceneObject> ref(&bubble.object());
  bubble.ResetMe();
  EXPECT_FALSE(ItemMover::stop(world));
  frame();
  EXPECT_TRUE(ref.empty());
}

TEST_F(ResetTest, PlacedSoundsComeFromTheAreaElseFromTheItem) {
  buildRoom();
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{0, 0, 0}, {1, 0, 0}});
  auto& quiet = area("Quiet", {0, -2, 0}, {4, 1}, {{0, 0, 0}});
  shelf.arrayOfObjectPlacedSounds = {clip("shelf")};
  auto& book = item("Book", {-6, 0, 0});
  book.arrayOfObjectPlacedSounds = {clip("book")};
  auto& mute = item("Mute", {6, 0, 0});
  accept(book, shelf);
  accept(book, quiet);
  accept(mute, quiet);
  frame();
  // Counts records of whatever action, so before + 1 also demands that the pick-up added none; the
  // book has no tapping sound.
  auto played = [&] { return world.system<AudioSystem>().records().size(); };
  size_t before = played();
  drag({-6, 0}, {0, 2});
  ASSERT_EQ(played(), before + 1);
  EXPECT_NE(world.system<AudioSystem>().records().back().clip.find("shelf"), std::string::npos);
  drag({0, 2}, {0, -2});
  ASSERT_EQ(played(), before + 2);
  EXPECT_NE(world.system<AudioSystem>().records().back().clip.find("book"), std::string::npos);
  // No area sounds and no own sounds: silence.
  quiet.arrayOfPoints.push_back(quiet.arrayOfPoints[0]);
  drag({6, 0}, {0.2f, -2});
  EXPECT_EQ(played(), before + 2);
}

TEST_F(ResetTest, ALoopingItemStartsItsOwnLoopWhenPlacedAndStopsItOnPickUp) {
  buildRoom();
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{0, 0, 0}});
  auto& radio = item("Radio", {-6, 0, 0});
  radio.isLoopType = true;
  radio.arrayOfObjectPlacedSounds = {clip("tune")};
  accept(radio, shelf);
  frame();
  ASSERT_TRUE(radio.myAudioSource);
  drag({-6, 0}, {0, 2});
  EXPECT_TRUE(radio.myAudioSource->isPlaying());
  // Lifting stops the tune; the second placement must start it again before the reset is tried, or
  // silence afterwards would prove nothing.
  down({0, 2});
  EXPECT_FALSE(radio.myAudioSource->isPlaying());
  up();  // let go on the shelf again
  runSeconds(1);
  ASSERT_TRUE(radio.myAudioSource->isPlaying());
  // Sent home to the floor it started on (a character carried back to its bar lets go of it):
  // nothing holds it any more, so its tune stops.
  radio.ResetMe();
  EXPECT_FALSE(radio.myAudioSource->isPlaying());
}

// A reset that cannot land must end: an item that started on the only point of an area, reset
// while another item sits there and with no floor anywhere below, used to place itself anew,
// find no room and reset again until the stack ran out. A second item behaviour on the same
// object used to reset the first without end too.
class NoRoomResetTest : public ResetTest {
 protected:
  void resetWithNoRoom(bool twoBehaviours) {
    buildRoom();
    auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{0, 0, 0}});
    auto& book = item("Book", {0, 0, 0}, {0}, 1, shelf.arrayOfPoints[0].get());
    book.ChildOfPAO = true;
    accept(book, shelf);
    if (twoBehaviours) accept(book.object().addComponent<Interactable>(), shelf);
    frame();
    book.node().setParent(nullptr);
    book.node().setPosition({6, 3, 0});
    auto& other = item("Other", {0, 0, 0}, {0}, 1, shelf.arrayOfPoints[0].get());
    frame();
    book.ResetMe();
    runSeconds(0.5f);
    EXPECT_EQ(book.node().parent(), shelf.arrayOfPoints[0].get()) << "back under its start point";
    EXPECT_NEAR(book.node().localPosition().x, 0, 1e-4);
    EXPECT_TRUE(book.ChildOfPAO);
    EXPECT_EQ(other.node().parent(), shelf.arrayOfPoints[0].get()) << "the other item keeps its place";
    EXPECT_FALSE(ItemMover::stop(world));
  }
};

TEST_F(NoRoomResetTest, OneItem) { resetWithNoRoom(false); }
TEST_F(NoRoomResetTest, TwoItemBehavioursOnOneObject) { resetWithNoRoom(true); }

}  // namespace
}  // namespace playrooms::testing
