// The validator runs every registered check of every component a file builds, and reports
// each problem with file, object path and field like the loader's own.
#include <sstream>

#include "platform/scene/validator.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Runs the validator over scenes, templates and a build list, and compares its printed lines
// exactly, order included. A component type made for these tests gives the checks something to
// find: it is registered once in the global registry with a required field, a positive field and a
// custom check that can report problems or throw. The fixture registers it before each test and
// turns the validator's output into a list of lines. The tests then vary what is broken, where a
// value comes from and which files are validated together.
class Gadget : public Component {
 public:
  Ref<SceneObject> target;
  std::vector<Ref<SceneObject>> arrayOfPoints;
  float radius = 1;
  int slots = 0;
};

// The registry is global and outlives a test, while SetUp runs before each one; the static flag
// keeps the type from being added again.
void registerGadget() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::global()
      .add<Gadget>("Gadget")
      .field("target", &Gadget::target)
      .field("arrayOfPoints", &Gadget::arrayOfPoints)
      .field("radius", &Gadget::radius)
      .field("slots", &Gadget::slots)
      .required("target")
      .positive("radius")
      .check([](const Gadget& g, std::vector<CheckProblem>& out) {
        // The size is cast to int because comparing a negative int with an unsigned size would
        // turn it into a huge number. With slots -1 and no points, -1 > 0 is false, so only the
        // next check reports.
        if (g.slots > static_cast<int>(g.arrayOfPoints.size()))
          out.push_back({"arrayOfPoints", "has " + std::to_string(g.arrayOfPoints.size()) + " points; slots uses " +
                                              std::to_string(g.slots)});
        if (g.slots < 0) out.push_back({"", "a gadget with negative slots cannot be built"});
        // This has to come after the checks above: with 99 slots and no points, a problem is
        // already in the list when the exception leaves, which lets the test see that it survives.
        if (g.slots == 99) throw std::runtime_error("missing reference");
      });
}

class ValidatorChecksTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    registerGadget();
  }
  // Splits the output at line ends, so one printed problem becomes one element and a file without
  // problems gives an empty vector. The validator's return value is handed out only when the
  // caller passes a place for it.
  std::vector<std::string> validate(const std::vector<std::string>& files, int* result = nullptr) {
    std::ostringstream out;
    int n = validateFiles(files, out);
    if (result) *result = n;
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

TEST_F(ValidatorChecksTest, ReportsEveryBrokenCheckOnceWithItsPlace) {
  // Each object but Fine breaks something different, and Fine must add no line. The sortingOrder
  // of 4294967298 is 2 to the power 32 plus 2: cut down to 32 bits it would pass as 2, so the
  // range has to be tested before the value is narrowed.
  put("scenes/room.json", R"json({"objects": [
    {"name": "Room", "children": [
      {"name": "Empty", "components": [{"type": "Gadget", "radius": 0}]},
      {"name": "Lost", "components": [{"type": "Gadget", "target": "/Nobody", "slots": 2,
                                       "arrayOfPoints": ["/Room"]}]},
      {"name": "Odd", "components": [{"type": "Gadget", "target": "/Room", "slots": -1}]},
      {"name": "Trips", "components": [{"type": "Gadget", "target": "/Room", "slots": 99}]},
      {"name": "Fine", "components": [{"type": "Gadget", "target": "/Room"}]},
      {"name": "Wrapped", "components": [{"type": "SpriteView", "sortingOrder": 4294967298,
                                          "drawMode": 7}]}]}
  ]})json");
  int result = 0;
  // The expected order goes by stage, not by place in the file: bad values first, then unresolved
  // references, then the registered checks. That is why Wrapped, the last object, leads the list.
  EXPECT_EQ(validate({"scenes/room.json"}, &result),
            (std::vector<std::string>{
                "assets/scenes/room.json: /Room/Wrapped: SpriteView.drawMode: 7 is not a drawMode (0 to 2); use "
                "\"Simple\", \"Sliced\" or \"Tiled\"",
                "assets/scenes/room.json: /Room/Wrapped: SpriteView.sortingOrder: 4294967298 is out of range for "
                "an int (-2147483648 to 2147483647)",
                // The loader names the unresolved path; the empty reference is not reported again.
                "assets/scenes/room.json: /Room/Lost: Gadget.target: unresolved reference \"/Nobody\"",
                "assets/scenes/room.json: /Room/Empty: Gadget.target: is required and empty: give it an object path",
                "assets/scenes/room.json: /Room/Empty: Gadget.radius: must be > 0, got 0",
                "assets/scenes/room.json: /Room/Lost: Gadget.arrayOfPoints: has 1 points; slots uses 2",
                "assets/scenes/room.json: /Room/Odd: Gadget: a gadget with negative slots cannot be built",
                // What a check found before it threw is kept.
                "assets/scenes/room.json: /Room/Trips: Gadget.arrayOfPoints: has 0 points; slots uses 99",
                "assets/scenes/room.json: /Room/Trips: Gadget: its check could not finish: missing reference",
            }));
  // Two problems each for Wrapped, Lost, Empty and Trips, and one for Odd, make 9.
  EXPECT_EQ(result, 9);
}

TEST_F(ValidatorChecksTest, ATemplateLeavesRequiredFieldsToTheSceneThatPlacesIt) {
  put("templates/gadget.json", R"json({"name": "Gadget", "components": [{"type": "Gadget", "radius": -1}]})json");
  put("scenes/placed.json", R"json({"objects": [
    {"name": "Room"},
    {"template": "templates/gadget.json", "components": [{"type": "Gadget", "target": "/Room", "radius": 2}]},
    {"template": "templates/gadget.json", "name": "Unset"}
  ]})json");
  // The target is empty here as well, but a scene may still supply it, so only the radius is
  // reported; a value that is present and wrong counts even in a template.
  EXPECT_EQ(validate({"templates/gadget.json"}),
            (std::vector<std::string>{"assets/templates/gadget.json: /Gadget: Gadget.radius: must be > 0, got -1"}));
  // The first placement sets both target and radius and so mends the template. Unset changes
  // neither, and now both problems are reported, under the scene's file rather than the
  // template's.
  EXPECT_EQ(validate({"scenes/placed.json"}),
            (std::vector<std::string>{
                "assets/scenes/placed.json: /Unset: Gadget.target: is required and empty: give it an object path",
                "assets/scenes/placed.json: /Unset: Gadget.radius: must be > 0, got -1",
            }));
}

TEST_F(ValidatorChecksTest, EachFilesResultIsTheSameAloneOrWithOthers) {
  // Both scenes call their object A, so anything left over from validating one could show up in
  // the other. The template lacks a target too, but only its radius of 0 counts.
  put("scenes/a.json", R"json({"objects": [{"name": "A", "components": [{"type": "Gadget"}]}]})json");
  put("scenes/b.json", R"json({"objects": [{"name": "A", "components": [{"type": "Gadget", "target": "/A"}]}]})json");
  put("templates/t.json", R"json({"name": "T", "components": [{"type": "Gadget", "radius": 0}]})json");
  const std::vector<std::string> files = {"scenes/a.json", "scenes/b.json", "templates/t.json"};
  std::map<std::string, std::vector<std::string>> alone;
  for (const auto& f : files) alone[f] = validate({f});
  EXPECT_EQ(alone["scenes/b.json"], std::vector<std::string>{});
  EXPECT_EQ(alone["scenes/a.json"].size(), 1u);
  EXPECT_EQ(alone["templates/t.json"].size(), 1u);
  // The expected lines are the single results joined in the order the files are passed: {2, 1, 0}
  // gives the template's line, nothing for b.json, then the line of a.json.
  for (const auto& order : std::vector<std::vector<int>>{{0, 1, 2}, {2, 1, 0}, {1, 2, 0}}) {
    std::vector<std::string> together, expected;
    for (int i : order) {
      together.push_back(files[i]);
      expected.insert(expected.end(), alone[files[i]].begin(), alone[files[i]].end());
    }
    EXPECT_EQ(validate(together), expected);
  }
}

TEST_F(ValidatorChecksTest, ABuildListsSortingLayersHoldOnlyForTheScenesItLists) {
  put("list.json", R"json({"sortingLayers": ["Default", "Shelf"],
                           "scenes": [{"index": 0, "name": "room", "scene": "scenes/room.json"}]})json");
  put("scenes/room.json", R"json({"objects": [{"name": "Book", "components": [
    {"type": "SpriteView", "sortingLayerName": "Shelf"}]}]})json");
  const std::vector<std::string> unknown = {
      "assets/scenes/room.json: /Book: SpriteView.sortingLayerName: unknown sorting layer \"Shelf\""};
  // The list leads the validator to room.json and supplies the layer Shelf, so nothing is wrong.
  // Named directly, the same scene is checked without the list's layers; with both named, the
  // complaint must appear once in either order, so the layers neither leak out of the list nor
  // excuse the direct check.
  EXPECT_EQ(validate({"list.json"}), std::vector<std::string>{});
  EXPECT_EQ(validate({"scenes/room.json"}), unknown);
  EXPECT_EQ(validate({"list.json", "scenes/room.json"}), unknown);
  EXPECT_EQ(validate({"scenes/room.json", "list.json"}), unknown);
}

}  // namespace
}  // namespace scenetest
