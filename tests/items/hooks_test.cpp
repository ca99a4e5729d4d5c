// The hooks by which kinds of item (characters, clothes, cups) change a plain item's play, and
// what a plain item does without them.
#include "items/room_fixture.h"
#include "platform/audio/audio_system.h"

namespace playrooms::testing {
namespace {

// Checks the hooks by which an item kind changes a plain item's play, using sounds built from text
// and a test item that logs its calls. clip() makes a short tone under a given name, RecordingItem
// supplies a pick-up sound and notes pick-up, placement and reset in order, and oneShots() reads
// the names of played sounds back from the audio system's records. The tests compare those two
// logs with the touches they made.
AudioClipRef clip(const std::string& name) {
  return AudioLibrary::fromRecipeText("sounds/" + name + ".sound.json",
                                      R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})");
}

// A kind of item that speaks when lifted and writes down every hook it hears.
class RecordingItem : public Interactable {
 public:
  std::vector<std::string> heard;
  AudioClipRef voice;
  AudioClipRef pickUpSound() override { return voice; }
  // A parent at this moment would mean the item was still attached to its place; the second drag
  // relies on the plain wording to show it was detached first.
  void onPickedUp() override { heard.push_back(node().parent() ? "picked up, still in its place" : "picked up"); }
  void onPlaced(PlacingObjectData& area) override { heard.push_back("placed on " + area.object().name); }
  void onReset() override { heard.push_back("reset"); }
};

class HooksTest : public Room {
 protected:
  std::vector<std::string> oneShots() {
    std::vector<std::string> out;
    for (const auto& r : world.system<AudioSystem>().records())
      if (r.action == "oneShot") out.push_back(r.clip);
    return out;
  }
};

TEST_F(HooksTest, APlainItemTapsWithItsTappingSoundAndATagMakesNoCharacter) {
  buildRoom();
  auto& cup = item("Cup", {-4, 0, 0});
  cup.tappingSound = clip("tap");
  auto& doll = item("Doll", {0, 0, 0});
  doll.object().tag = "Character";  // without the character behaviour: an ordinary prop
  doll.tappingSound = clip("doll");
  auto& stone = item("Stone", {4, 0, 0});  // no tapping sound: a silent pick-up
  frame();
  for (Vec2 at : {Vec2{-4, 0}, Vec2{0, 0}, Vec2{4, 0}}) {
    down(at);
    EXPECT_NE(held(), nullptr);
    up();
    // Time for the drop to finish, since a running move blocks the next pick-up.
    runSeconds(0.6f);
  }
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"sounds/tap.sound.json", "sounds/doll.sound.json"}));
  for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  (void)stone;
}

TEST_F(HooksTest, AKindOfItemHearsPickUpPlacementAndResetAtTheirMoments) {
  buildRoom();
  ground("Floor", {0, -4, 0});
  auto& shelf = area("Shelf", {0, 2, 0}, {4, 1}, {{0, 0, 0}});
  auto& box = area("ToyBox", {4, -3, 0}, {2, 1}, {{0, 0, 0}});
  box.isTouchedObjectReset = true;
  auto& toy = item<RecordingItem>("Toy", {-5, -3.5f, 0});
  toy.voice = clip("voice");
  toy.tappingSound = clip("tap");
  accept(toy, shelf);
  accept(toy, box);
  frame();

  drag({-5, -3.5f}, {0.3f, 2}, 0.1f);
  EXPECT_EQ(toy.heard, (std::vector<std::string>{"picked up"})) << "not placed before it arrives";
  runSeconds(0.3f);
  EXPECT_EQ(toy.heard.back(), "placed on Shelf");
  EXPECT_EQ(oneShots().front(), "sounds/voice.sound.json") << "its own pick-up sound, not the tapping sound";

  // Cleared so that front and back speak of the second drag alone. That drag starts at (0, 2), the
  // shelf's point, not at the release spot x 0.3.
  toy.heard.clear();
  drag({0, 2}, {4, -3}, 0.6f);
  ASSERT_FALSE(toy.heard.empty());
  EXPECT_EQ(toy.heard.front(), "picked up");
  EXPECT_EQ(toy.heard.back(), "reset") << "the toy box shrinks it away and puts it back";
  EXPECT_NEAR(toy.node().position().x, -5, 1e-3);
}

}  // namespace
}  // namespace playrooms::testing
