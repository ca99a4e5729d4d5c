// The validator: every problem printed with where it is, nothing of the game run.
#include "platform/scene/validator.h"

#include <sstream>

#include "platform/anim/anim_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_types.h"
#include "platform/core/sprite.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Feeds the validator build lists, scenes and templates that are broken in known ways and compares
// the printed lines and the returned count. Files are written first, then validated into a string
// stream that lines() splits for comparison. The fixture's call record also shows whether
// validation set off component lifecycle calls.
class ValidatorTest : public SceneTest {};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST_F(ValidatorTest, PrintsEveryProblemOfEveryKindOfFile) {
  // Index 0 appears twice and gone.json is never written. The repeated entry names good.json
  // again, yet that scene's problems are expected only once.
  put("list.json", R"json({"scenes": [
    {"index": 0, "name": "good", "scene": "scenes/good.json"},
    {"index": 0, "name": "twice", "scene": "scenes/good.json"},
    {"index": 1, "name": "gone", "scene": "scenes/gone.json"}
  ]})json");
  put("scenes/good.json", R"json({"objects": [
    {"name": "Room", "components": [
      {"type": "SpriteView", "sprite": "sprites/none.svg"},
      {"type": "Probe", "label": "room", "peer": "/Nobody"}]}
  ]})json");
  // The value after "name" is missing. The stray brace is the 12th character of the second line,
  // which gives the 2:12 in the expected message.
  put("scenes/broken.json", "{\"objects\": [\n  {\"name\": }\n]}");
  put("templates/t.json", R"json({"name": "T", "components": [{"type": "Nope"}]})json");

  std::ostringstream out;
  int result = validateFiles({"list.json", "scenes/broken.json", "templates/t.json"}, out);
  EXPECT_EQ(lines(out.str()),
            (std::vector<std::string>{
                "assets/list.json: scenes[1]: build index 0 is listed twice",
                "assets/list.json: scenes[2].scene: scene file \"assets/scenes/gone.json\" not found",
                "assets/scenes/good.json: /Room: SpriteView.sprite: asset file \"assets/sprites/none.svg\" not found",
                "assets/scenes/good.json: /Room: Probe.peer: unresolved reference \"/Nobody\"",
                "assets/scenes/broken.json:2:12: syntax error while parsing value - unexpected '}'; expected '[', "
                "'{', or a literal",
                "assets/templates/t.json: /T: Nope: unknown component type \"Nope\"",
            }));
  // Two problems from the list, two from good.json, and one each from broken.json and the template
  // make 6.
  EXPECT_EQ(result, 6);
  EXPECT_TRUE(calls().empty());  // no awake, no onEnable: nothing of the game ran
}

TEST_F(ValidatorTest, ATemplateOnItsOwnLeavesItsScenePathsForTheSceneItIsPlacedIn) {
  // "/Room/Shelf" starts at the root of a scene this template does not contain, so it is left
  // alone. "../Missing" leads from Part to a child of Prop, inside the template, and can be judged
  // here.
  put("templates/prop.json", R"json({"name": "Prop", "components": [
    {"type": "Probe", "peer": "/Room/Shelf"}],
    "children": [{"name": "Part", "components": [{"type": "Probe", "peer": "../Missing"}]}]})json");
  std::ostringstream out;
  EXPECT_EQ(validateFiles({"templates/prop.json"}, out), 1);
  EXPECT_EQ(lines(out.str()),
            (std::vector<std::string>{
                "assets/templates/prop.json: /Prop/Part: Probe.peer: unresolved reference \"../Missing\""}));
}

// A PNG whose header says `w` x `h` pixels: enough for the size check, which reads no pixel.
std::string pngHeader(uint32_t w, uint32_t h) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
  return png + std::string(5, '\0');
}

class ValidatorAssetsTest : public ValidatorTest {
 protected:
  void SetUp() override {
    ValidatorTest::SetUp();
    registerAudioTypes(TypeRegistry::global());
    registerAnimTypes(TypeRegistry::global());
    AudioLibrary::clear();
    SpriteLibrary::clear();
  }
  std::vector<std::string> validate(const std::vector<std::string>& files, ValidationSummary* summary = nullptr) {
    std::ostringstream out;
    ValidationSummary s = validateContent(files, out);
    if (summary) *summary = s;
    return lines(out.str());
  }
};

// The recipes and clips a scene's fields use are checked with it, where the field names them,
// and counted as files; a recipe or a clip given on its own is checked as what it is.
TEST_F(ValidatorAssetsTest, RecipesAndClipsAreCheckedWithTheSceneThatUsesThemAndOnTheirOwn) {
  put("sounds/good.sound.json", R"({"voices": [{"wave": "sine", "duration": 0.1}]})");
  put("sounds/bad.sound.json", R"({"voices": [{"wave": "sine2"}]})");
  put("anims/hop.clip.json", R"({"length": 1, "tracks": [], "events": [
    {"time": 0.5, "operation": "PlayOneShot", "argument": "sounds/bad.sound.json"}]})");
  put("scenes/room.json", R"({"objects": [
    {"name": "Duck", "components": [{"type": "AudioChannel", "clip": "sounds/bad.sound.json"},
                                    {"type": "AnimPlayer", "clips": ["anims/hop.clip.json"]}]},
    {"name": "Radio", "components": [{"type": "AudioChannel", "clip": "sounds/good.sound.json"}]}]})");
  ValidationSummary summary;
  EXPECT_EQ(validate({"scenes/room.json"}, &summary),
            (std::vector<std::string>{
                "assets/scenes/room.json: /Duck: AudioChannel.clip: sound recipe assets/sounds/bad.sound.json: "
                "voices[0].wave: unknown \"sine2\" (one of sine, square, triangle, saw, noise)",
                "assets/anims/hop.clip.json: events[0].argument: sound recipe assets/sounds/bad.sound.json: "
                "voices[0].wave: unknown \"sine2\" (one of sine, square, triangle, saw, noise)",
            }));
  EXPECT_EQ(summary.problems, 2);
  EXPECT_EQ(summary.files, (std::map<std::string, int>{{"scene", 1}, {"sound recipe", 2}, {"clip", 1}}));
  EXPECT_EQ(describeFiles(summary), "1 scene, 2 sound recipes and 1 clip");

  // On their own: by their names, not read as templates.
  put("anims/broken.clip.json", "{\"length\": 1,\n \"tracks\": [}");
  EXPECT_EQ(validate({"sounds/bad.sound.json", "sounds/good.sound.json", "anims/broken.clip.json"}, &summary),
            (std::vector<std::string>{
                "assets/sounds/bad.sound.json: voices[0].wave: unknown \"sine2\" (one of sine, square, triangle, saw, noise)",
                "assets/anims/broken.clip.json:2:13: syntax error while parsing value - unexpected '}'; expected '[', "
                "'{', or a literal",
            }));
  EXPECT_EQ(summary.files, (std::map<std::string, int>{{"sound recipe", 2}, {"clip", 1}}));
}

// A PNG is decoded whole: one beyond the cap is refused, by the validator and by the game (a
// placeholder of the same size, and one log line), so that it never costs gigabytes.
TEST_F(ValidatorAssetsTest, APngSpriteBeyondTheSizeCapIsReportedAndNotDecoded) {
  put("sprites/huge.png", pngHeader(20000, 20000));
  put("sprites/edge.png", pngHeader(kMaxSpritePixels, 16));
  put("scenes/room.json", R"({"objects": [
    {"name": "Huge", "components": [{"type": "SpriteView", "sprite": "sprites/huge.png"}]},
    {"name": "Edge", "components": [{"type": "SpriteView", "sprite": "sprites/edge.png"}]}]})");
  EXPECT_EQ(validate({"scenes/room.json"}),
            (std::vector<std::string>{
                "assets/scenes/room.json: /Huge: SpriteView.sprite: asset file \"assets/sprites/huge.png\" is 20000 x "
                "20000 pixels; a PNG sprite is at most 4096 on a side (the game draws a placeholder): scale it down "
                "and raise pixelsPerUnit to keep its size"}));
  Sprite huge = SpriteLibrary::load("sprites/huge.png");
  EXPECT_TRUE(huge->missing);
  EXPECT_FLOAT_EQ(huge->size().x, 200);  // laid out at its size all the same
  EXPECT_FALSE(SpriteLibrary::load("sprites/edge.png")->missing);
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_NE(Log::lines().back().text.find("20000 x 20000 pixels, more than 4096 on a side"), std::string::npos);
}

// Each problem is one line, whatever its values hold: a path with a newline is written escaped.
TEST_F(ValidatorTest, AProblemIsOneLineWhateverItsValuesHold) {
  put("scenes/room.json", R"({"objects": [{"name": "Room", "components": [
    {"type": "SpriteView", "sprite": "sprites/a\nb\u0001.svg"}]}]})");
  std::ostringstream out;
  EXPECT_EQ(validateFiles({"scenes/room.json"}, out), 1);
  EXPECT_EQ(lines(out.str()), (std::vector<std::string>{"assets/scenes/room.json: /Room: SpriteView.sprite: asset file "
                                                        "\"assets/sprites/a\\nb\\x01.svg\" not found"}));
}

// A list of references with an empty entry: the behaviour walking it would stop there.
TEST_F(ValidatorTest, AnEmptyEntryInAListOfReferencesIsNamedWithItsIndex) {
  put("scenes/room.json", R"({"objects": [
    {"name": "Room", "components": [{"type": "Probe", "arrayOfPoints": ["/Room", null]}]}]})");
  std::ostringstream out;
  EXPECT_EQ(validateFiles({"scenes/room.json"}, out), 1);
  EXPECT_EQ(lines(out.str()), (std::vector<std::string>{"assets/scenes/room.json: /Room: Probe.arrayOfPoints[1]: is "
                                                        "empty: give it an object path or remove the entry"}));
}

}  // namespace
}  // namespace scenetest
