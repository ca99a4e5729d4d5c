// The validator: every problem printed with where it is, nothing of the game run.
#include "platform/scene/validator.h"

#include <sstream>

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

}  // namespace
}  // namespace scenetest
