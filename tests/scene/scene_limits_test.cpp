// Inputs that once crashed, wrapped or passed in silence: each is now a clear problem with its
// file and place, or a stated limit. The small reproducers live in tests/scene/regressions/;
// the huge ones are generated here.
#include <filesystem>
#include <sstream>

#include "platform/core/json_parse.h"
#include "platform/core/setup_error.h"
#include "platform/scene/scene_clone.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/validator.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Adds two helpers to the in-memory files of the base fixture: one runs the validator and hands
// back its lines, the other finds the reproducers on disk. Files given with put() and files on
// disk can both be passed to validate().
class SceneLimitsTest : public SceneTest {
 protected:
  // The validator's lines for one file, with the file named by its base name.
  std::vector<std::string> validate(const std::string& path, int* result = nullptr) {
    std::ostringstream out;
    int r = validateFiles({path}, out);
    if (result) *result = r;
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    const std::string base = std::filesystem::path(path).filename().string();
    for (std::string l; std::getline(in, l);) {
      // Only a path at the very start of a line is shortened, so the expected lines do not depend
      // on where the checkout lies. A path quoted inside a message stays as printed.
      if (auto at = l.find(path); at == 0) l = base + l.substr(path.size());
      lines.push_back(l);
    }
    return lines;
  }
  // The path is taken from the working directory, so the tests must run from the folder that holds
  // tests/. Making it absolute gives validate() the same prefix that the validator prints.
  static std::string regression(const std::string& name) {
    return std::filesystem::absolute("tests/scene/regressions/" + name).string();
  }
};

// Each case pins the full text and the order of the validator's lines, so rewording a message or
// checking keys in another order means changing this table too.
TEST_F(SceneLimitsTest, RegressionFilesGiveOneClearProblemEach) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
  } cases[] = {
      {"number_beyond_double.json",
       {"number_beyond_double.json:1:25: number 1e400 is too large (beyond the range of a double)"}},
      {"number_in_position.json",
       {"number_in_position.json:1:41: number 1e309 is too large (beyond the range of a double)"}},
      {"path_index_overflow.json",
       {"path_index_overflow.json: /A: overrides: object path \"B[4294967296]\": \"B[4294967296]\" has a sibling "
        "index beyond 1000000",
        "path_index_overflow.json: /A: overrides: object path \"B[99999999999]\": \"B[99999999999]\" has a sibling "
        "index beyond 1000000",
        "path_index_overflow.json: /A: Probe.target: object path \"/A/B[4294967296]\": \"B[4294967296]\" has a "
        "sibling index beyond 1000000"}},
      {"top_level_null.json",
       {"top_level_null.json: a content file holds one JSON object (a scene or a template) or a build list, not "
        "null"}},
      {"top_level_array.json", {"top_level_array.json: scenes: the build list lists no scenes"}},
      {"keys_and_names.json",
       {"keys_and_names.json: /Shelf/Top: name: a name with \"/\" reads as two steps of an object path",
        "keys_and_names.json: /Shelf/Top: scale: a scale of 0 makes the object and its children vanish",
        "keys_and_names.json: /Point[1]: name: a name ending in \"[n]\" reads as the n-th sibling of another name",
        "keys_and_names.json: /Point[1]: tag: key \"tag\" is written twice in one object; only the last value "
        "counts",
        "keys_and_names.json: /Point[1]: SpriteView.sortingOrder: key \"sortingOrder\" is written twice in one "
        "object; only the last value counts",
        "keys_and_names.json: /Box: scale: a scale of 0 makes the object and its children vanish"}},
      {"content_paths.json",
       {"content_paths.json: /Passwd: SpriteView.sprite: content path \"../../etc/passwd\" is not inside the "
        "content folder \"assets\"",
        "content_paths.json: /Absolute: SpriteView.sprite: content path \"/etc/passwd\" is not inside the content "
        "folder \"assets\"",
        "content_paths.json: /Climber: template: content path \"templates/../../outside.json\" is not inside the "
        "content folder \"assets\"",
        "content_paths.json: /Sound: SpriteView.sprite: asset file \"assets/build_list.json\" is not a PNG or SVG "
        "image"}},
      {"unknown_layers.json",
       {"unknown_layers.json: /Toy: layer: unknown layer \"Toys\" (not a project layer, nor declared in the "
        "scene's \"layers\")",
        "unknown_layers.json: /Wrapped: layer: a layer number is 0 to 31, got 4294967296",
        "unknown_layers.json: /Toy: SpriteView.sortingLayerName: unknown sorting layer \"Sky\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    int result = 0;
    EXPECT_EQ(validate(regression(c.file), &result), c.lines);
    // The return value is the number of problems, and each problem takes one line, so the two
    // counts must agree.
    EXPECT_EQ(result, static_cast<int>(c.lines.size()));
  }
}

// n levels of children under one root, each named X.
std::string nestedChildren(int n) {
  // With n = 1 this gives {"objects": [{"name": "X", "children": [{"name": "Leaf"}]}]}. The
  // objects nest n + 1 deep, counting Leaf, while the JSON nests 2n + 3 deep, as each level opens
  // an object and an array.
  std::string s = R"({"objects": [)";
  for (int i = 0; i < n; ++i) s += R"({"name": "X", "children": [)";
  s += R"({"name": "Leaf"})";
  for (int i = 0; i < n; ++i) s += "]}";
  return s + "]}";
}

TEST_F(SceneLimitsTest, DeepInputStopsAtAStatedLimitWithoutOverflowingTheStack) {
  // The text before the brackets is 24 characters long and its outer object is level 1. The 256th
  // bracket is therefore level 257, at column 24 + 256 = 280, which is the place the message
  // gives.
  put("deep/arrays.json", R"({"objects": [], "name": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
  // The opening 13 characters reach level 2, and each X adds 27 characters and 2 levels. After 127
  // of them the text is at level 256 and column 13 + 127 * 27 = 3442, so the next brace, at 3443,
  // is one too deep.
  put("deep/children.json", nestedChildren(1000));
  EXPECT_EQ(validate("deep/arrays.json"),
            (std::vector<std::string>{"assets/deep/arrays.json:1:280: nested deeper than 256 arrays and objects"}));
  EXPECT_EQ(validate("deep/children.json"),
            (std::vector<std::string>{"assets/deep/children.json:1:3443: nested deeper than 256 arrays and objects"}));

  // Within the JSON limit the object limit holds: the 101st level is left out, the rest loads
  // and plays.
  put("deep/objects.json", nestedChildren(Node::kMaxDepth));
  World world;
  SceneLoader loader(world);
  ASSERT_TRUE(loader.loadScene("deep/objects.json"));
  ASSERT_EQ(loader.problems().size(), 1u);
  const SceneProblem& p = loader.problems()[0];
  EXPECT_EQ(p.field, "children");
  EXPECT_EQ(p.message, "objects nest at most 100 deep; this child and what it holds are left out");
  // The problem is placed at the parent of the dropped child: a path of 100 steps has 100 slashes.
  EXPECT_EQ(std::count(p.objectPath.begin(), p.objectPath.end(), '/'), Node::kMaxDepth);
  EXPECT_EQ(world.allObjects().size(), static_cast<size_t>(Node::kMaxDepth));
  world.frame(1.0f / 60);
}

// The validator reads a faulty text only as far as its fault, building nothing: it must name the
// very fault the parse names, at the same place.
TEST_F(SceneLimitsTest, TheSyntaxCheckNamesTheFaultTheParseNames) {
  // The faults differ in kind: a missing value, a number out of range, too much depth, an open
  // comment, a trailing comma, empty text, text after the end, and a lone surrogate. In the
  // seventh the repeated key is legal, and the stray x is the fault.
  const std::vector<std::string> texts = {
      "{\"objects\": [\n  {\"name\": }\n]}", "{\"a\": 1e400}", std::string(300, '[') + std::string(300, ']'),
      "{\"a\": 1 /* open", "[1, 2,]", "", "{\"a\": 1, \"a\": 2} x", "\"\\ud800\""};
  for (const auto& text : texts) {
    // Both functions get the same text and must agree on message, line and column. A change to the
    // rules of one, such as its depth limit, has to be made in the other.
    auto parsed = parseJson(text);
    auto checked = jsonSyntaxError(text);
    ASSERT_TRUE(parsed.error.has_value()) << text;
    ASSERT_TRUE(checked.has_value()) << text;
    EXPECT_EQ(checked->message, parsed.error->message) << text;
    EXPECT_EQ(checked->line, parsed.error->line) << text;
    EXPECT_EQ(checked->column, parsed.error->column) << text;
  }
  // A comment after the value and a repeated key are accepted, so neither may be named as a syntax
  // error.
  for (const std::string text : {"{}", "{\"a\": [1, {\"b\": null}], \"a\": 2} // twice, still valid", "[]"})
    EXPECT_EQ(jsonSyntaxError(text), std::nullopt) << text;
}

// No single file breaks a limit here, since each nests 61 JSON levels at most; the depth has to be
// carried from one template into the next.
TEST_F(SceneLimitsTest, TemplatesCannotStackObjectsPastTheDepthLimit) {
  // Each template holds a chain of 30 objects and places the next template at its bottom.
  for (int t = 0; t < 5; ++t) {
    std::string s;
    for (int i = 0; i < 30; ++i) s += R"({"name": "T", "children": [)";
    // Templates t0 to t3 each name their successor and t4 ends the chain with a plain object.
    s += t < 4 ? R"({"template": "templates/t)" + std::to_string(t + 1) + R"(.json"})" : R"({"name": "End"})";
    for (int i = 0; i < 30; ++i) s += "]}";
    put("templates/t" + std::to_string(t) + ".json", s);
  }
  put("scenes/stack.json", R"({"objects": [{"template": "templates/t0.json"}]})");
  World world;
  SceneLoader loader(world);
  ASSERT_TRUE(loader.loadScene("scenes/stack.json"));
  ASSERT_EQ(loader.problems().size(), 1u) << testing::PrintToString(formatted(loader.problems()));
  // t0, t1 and t2 fill levels 1 to 90 and t3 fits ten more, so its eleventh object would be level
  // 101. The problem names the template file where that object is written, not the scene that
  // started the chain.
  EXPECT_EQ(loader.problems()[0].file, "assets/templates/t3.json");
  EXPECT_NE(loader.problems()[0].message.find("nest at most 100 deep"), std::string::npos);
  EXPECT_EQ(world.allObjects().size(), 100u);
}

TEST_F(SceneLimitsTest, ReparentingAndCloningRefuseToNestPastTheLimit) {
  World world;
  SceneObject* bottom = nullptr;
  // Each new object goes under the one before it, so bottom ends at depth 100, the deepest place
  // allowed.
  for (int i = 0; i < Node::kMaxDepth; ++i) bottom = &world.createObject("Level", bottom ? &bottom->node() : nullptr);
  SceneObject& loose = world.createObject("Loose");
  world.createObject("Child", &loose.node());
  EXPECT_THROW(loose.node().setParent(&bottom->node()), SetupError);
  // The check comes before any change: after the refusal the object is still a root.
  EXPECT_EQ(loose.node().parent(), nullptr);
  EXPECT_THROW(loose.node().setParent(bottom->node().parent()), SetupError) << "its child would be at 101";
  // The new parent is at depth 98, which puts Loose at 99 and its child at 100.
  loose.node().setParent(bottom->node().parent()->parent());  // exactly 100 deep: allowed
  // Depth counts a root as 1 and height counts the object itself, so the shared level is
  // subtracted once: 2 + 99 - 1 = 100.
  EXPECT_EQ(loose.node().height() + loose.node().depth() - 1, Node::kMaxDepth);

  const size_t before = world.allObjects().size();
  EXPECT_THROW(cloneObject(loose, &bottom->node()), SetupError);
  EXPECT_EQ(world.allObjects().size(), before) << "a refused copy builds nothing";
}

TEST_F(SceneLimitsTest, ProblemsPastTheListingCapAreCountedInOneLine) {
  // Same-named roots make every path a walk over the roots before it: listing all of these
  // would cost the square of the scene.
  std::string s = R"({"objects": [)";
  // Each of the 3000 roots carries one unknown key, which makes exactly one problem per object.
  for (int i = 0; i < 3000; ++i) s += std::string(i ? "," : "") + R"({"name": "A", "colour": 1})";
  put("scenes/noisy.json", s + "]}");
  World world;
  SceneLoader loader(world, LoadOptions{.logProblems = false});
  ASSERT_TRUE(loader.loadScene("scenes/noisy.json"));
  // The extra entry is the closing line that counts the rest: 3000 - 1000 = 2000.
  ASSERT_EQ(loader.problems().size(), static_cast<size_t>(SceneLoader::kMaxProblems) + 1);
  // Sibling indexes start at 0, so the thousandth root named A is /A[999].
  EXPECT_EQ(formatProblem(loader.problems()[999]), "assets/scenes/noisy.json: /A[999]: colour: unknown object key");
  EXPECT_EQ(loader.problems().back().message, "2000 more problems not listed (at most 1000 are listed per load)");
  // The cap limits the listing only; objects whose problems went unlisted are still built.
  EXPECT_EQ(world.rootObjects().size(), 3000u);
}

TEST_F(SceneLimitsTest, OversizedTextIsRefusedUnread) {
  // The string alone is as long as the limit, so the quotes and keys around it push the text over.
  std::string big = R"({"objects": [], "name": ")" + std::string(kMaxJsonBytes, 'x') + "\"}";
  JsonParse parsed = parseJson(big);
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(parsed.error->line, 0);
  EXPECT_NE(parsed.error->message.find("at most 16777216 bytes"), std::string::npos);
}

TEST_F(SceneLimitsTest, ValuesInMessagesAreShortExcerptsWhateverTheirDepth) {
  json deep = json::array();
  // Moving the value into its new wrapper avoids copying the whole nest on each of the 50000
  // rounds.
  for (int i = 0; i < 50000; ++i) deep = json::array({std::move(deep)});
  EXPECT_EQ(shownValue(deep), "array [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[...");
  EXPECT_EQ(shownValue(json::parse(R"({"a": [1, 2], "b": "x"})")), R"(object {"a": [1, 2], "b": "x"})");
  // The excerpt after the type word is 43 characters, however long the value is.
  EXPECT_EQ(shownValue(json(std::string(100, 'y'))).size(), std::string("string ").size() + 43);
}

// A path may be written with or without the assets/ prefix and comes out the same. Dots are worked
// out first, so "sprites//x/../a.svg" is fine, while a path that climbs out, is absolute, is
// empty, or ends at the root itself ("sprites/..") gives nullopt.
TEST_F(SceneLimitsTest, ContentPathsStayInsideTheContentRoot) {
  struct Case {
    const char* path;
    std::optional<std::string> resolved;
  } cases[] = {
      {"sprites/a.svg", "assets/sprites/a.svg"},
      {"assets/sprites/a.svg", "assets/sprites/a.svg"},
      {"./sprites//x/../a.svg", "assets/sprites/a.svg"},
      {"../../etc/passwd", std::nullopt},
      {"sprites/../../etc/passwd", std::nullopt},
      {"assets/../etc/passwd", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"", std::nullopt},
      {"sprites/..", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetFiles::contentPath(c.path), c.resolved) << c.path;
  // Reading: a path under the root never climbs out of it; a file the user names is read as named.
  EXPECT_EQ(AssetFiles::read("assets/../README.md"), std::nullopt);
  // This reads the real README.md through the fixture's fallback to disk, so it too depends on the
  // working directory.
  EXPECT_NE(AssetFiles::read("README.md"), std::nullopt);
  AssetFiles::setReader(nullptr);  // the disk itself, not the fixture's files
  EXPECT_EQ(AssetFiles::read("assets/sprites/"), std::nullopt) << "a folder is no file";
  // The explicit length of 15 keeps the NUL and the x after it; without it the string would end at
  // the 13 characters of a valid path.
  EXPECT_EQ(AssetFiles::contentPath(std::string("sprites/a.svg\0x", 15)), std::nullopt) << "a NUL inside";
}

// The refusal comes as an exception, not as an entry in a problem list, and leaves the world
// empty.
TEST_F(SceneLimitsTest, TemplatesMadeAtRunTimeStayInsideTheContentFolder) {
  World world;
  EXPECT_THROW(instantiateTemplate(world, "../README.md"), SetupError);
  EXPECT_TRUE(world.rootObjects().empty());
}

// A companion is the documented default of its host: added with its defaults, it needs no word.
TEST_F(SceneLimitsTest, AMissingCompanionIsAddedWithoutAWord) {
  put("scenes/companion.json", R"({"objects": [{"name": "Box", "components": [{"type": "Holder"}]}]})");
  // Starting at -1 shows that the 0 checked below was really written by the validator.
  int result = -1;
  EXPECT_EQ(validate("scenes/companion.json", &result), std::vector<std::string>{});
  EXPECT_EQ(result, 0);
  World world;
  SceneLoader loader(world);
  ASSERT_TRUE(loader.loadScene("scenes/companion.json"));
  EXPECT_TRUE(loader.problems().empty());
  // The scene names only a Holder; the Helper comes from the companion declared when the test
  // types are registered.
  EXPECT_NE(world.findByPath("/Box")->getComponent<Helper>(), nullptr);
}

}  // namespace
}  // namespace scenetest
