// Layer and sorting-layer names belong to one world, and a scene's own names to that scene:
// no file, world or earlier scene changes what another sees.
#include <sstream>

#include "platform/core/layers.h"
#include "platform/core/sprite_view.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/validator.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Checks how far a declared layer or sorting-layer name reaches, through the validator, the loader
// and the scene manager. The fixture stores one scene that declares "Toys" and "Sky" and one that
// uses both undeclared; the tests then run the pair in different orders, worlds and build lists
// and compare the problems reported. Masked gives them a LayerMask field to fill from names, so
// mask lookups are covered beside object layers and sorting layers.
class Masked : public Component {
 public:
  LayerMask mask = 0;
};

class LayerTablesTest : public SceneTest {
 protected:
  void SetUp() override {
    // The base set-up registers the core and shared test types and installs the reader that serves
    // what put() stores.
    SceneTest::SetUp();
    static bool registered = false;
    // The registry is global to the process while SetUp runs before each test, so the static flag
    // keeps Masked from being added again.
    if (!registered) TypeRegistry::global().add<Masked>("Masked").field("mask", &Masked::mask);
    registered = true;
    // Declares its own layer and sorting layer, and uses them.
    put("scenes/declares.json", R"json({"layers": ["Toys"],
      "sortingLayers": ["Background", "Default", "Sky", "Drag_Layer"],
      "objects": [{"name": "Kite", "layer": "Toys", "components": [
        {"type": "SpriteView", "sortingLayerName": "Sky"}, {"type": "Masked", "mask": ["Toys", "Default"]}]}]})json");
    // Uses them without declaring them.
    put("scenes/borrows.json", R"json({"objects": [{"name": "Ball", "layer": "Toys", "components": [
        {"type": "SpriteView", "sortingLayerName": "Sky"}, {"type": "Masked", "mask": ["Toys"]}]}]})json");
  }

  static std::string validate(const std::vector<std::string>& files) {
    std::ostringstream out;
    // The lines of all files land in one string, in the order the files are given; an empty string
    // means nothing was reported.
    validateFiles(files, out);
    return out.str();
  }
};

TEST_F(LayerTablesTest, EveryFileValidatesAloneWhateverWasCheckedBeforeIt) {
  const std::string declares = validate({"scenes/declares.json"});
  const std::string borrows = validate({"scenes/borrows.json"});
  EXPECT_EQ(declares, "");
  EXPECT_EQ(borrows,
            "assets/scenes/borrows.json: /Ball: layer: unknown layer \"Toys\" (not a project layer, nor declared in "
            "the scene's \"layers\")\n"
            "assets/scenes/borrows.json: /Ball: Masked.mask: unknown layer \"Toys\" (not a project layer, nor "
            "declared in the scene's \"layers\")\n"
            "assets/scenes/borrows.json: /Ball: SpriteView.sortingLayerName: unknown sorting layer \"Sky\"\n");
  // Comparing with the joined single runs is what shows a leak: had "Toys" outlived declares.json,
  // the lines for borrows.json would be missing here.
  EXPECT_EQ(validate({"scenes/declares.json", "scenes/borrows.json"}), declares + borrows);
  EXPECT_EQ(validate({"scenes/borrows.json", "scenes/declares.json"}), borrows + declares);
}

TEST_F(LayerTablesTest, AScenePlacedInABuildListIsCheckedWithTheListsLayers) {
  put("list.json", R"json({"layers": ["Toys"], "sortingLayers": ["Default", "Sky"],
                           "scenes": [{"index": 0, "name": "borrows", "scene": "scenes/borrows.json"}]})json");
  const std::string alone = validate({"scenes/borrows.json"});
  // The file that gives three lines alone gives none here, because the list supplies both names.
  EXPECT_EQ(validate({"list.json"}), "");
  // Checked both ways in one run, each way gives its own result.
  EXPECT_EQ(validate({"scenes/borrows.json", "list.json"}), alone);
  EXPECT_EQ(validate({"list.json", "scenes/borrows.json"}), alone);
}

TEST_F(LayerTablesTest, TwoWorldsInOneProcessKeepTheirOwnNames) {
  World first;
  World second;  // the current world from here on
  SceneLoader loader(first);
  ASSERT_TRUE(loader.loadScene("scenes/declares.json"));
  EXPECT_TRUE(loader.problems().empty()) << testing::PrintToString(formatted(loader.problems()));

  const int toys = first.layers().find("Toys");
  ASSERT_GE(toys, LayerTable::kFirstFree);
  SceneObject* kite = first.findByPath("/Kite");
  EXPECT_EQ(kite->layer, toys);
  // Default is layer 0, so it adds bit 1u beside the bit of the slot Toys was given.
  EXPECT_EQ(kite->getComponent<Masked>()->mask, (1u << toys) | 1u) << "read against the world being loaded";
  // Counted in the declared order: Background 0, Default 1, Sky 2.
  EXPECT_EQ(kite->getComponent<SpriteView>()->sortingLayerIndex(), 2);

  EXPECT_EQ(second.layers().find("Toys"), -1);
  EXPECT_FALSE(second.sortingLayers().known("Sky"));
  EXPECT_EQ(second.sortingLayers().names(), SortingLayerTable::projectNames());
  EXPECT_EQ(Layers::find("Toys"), -1) << "the current world is the second";
}

TEST_F(LayerTablesTest, ASceneDeclaresItsNamesForItselfOnly) {
  put("list.json", R"json({"scenes": [{"index": 0, "name": "declares", "scene": "scenes/declares.json"},
                                      {"index": 1, "name": "borrows", "scene": "scenes/borrows.json"}]})json");
  World world;
  SceneManager& manager = world.system<SceneManager>();
  ASSERT_TRUE(manager.loadBuildList("list.json"));
  ASSERT_TRUE(manager.loadScene(0));
  EXPECT_TRUE(manager.lastProblems().empty()) << testing::PrintToString(formatted(manager.lastProblems()));
  EXPECT_GE(world.layers().find("Toys"), 0);

  ASSERT_TRUE(manager.loadScene(1));
  // Object layer, mask and sorting layer each fail once, as in the validator's output for this
  // file, although the same world knew both names one scene earlier.
  EXPECT_EQ(manager.lastProblems().size(), 3u) << testing::PrintToString(formatted(manager.lastProblems()));
  EXPECT_EQ(world.layers().find("Toys"), -1);
  EXPECT_FALSE(world.sortingLayers().known("Sky"));
  // The failed lookup leaves the object on Default, not on the slot Toys had before.
  EXPECT_EQ(world.findByPath("/Ball")->layer, Layers::kDefault);
}

}  // namespace
}  // namespace scenetest
