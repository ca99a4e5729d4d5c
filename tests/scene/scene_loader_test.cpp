// Loading scene files: problems with where they are, references, the deferred lifecycle.
#include "platform/scene/scene_loader.h"

#include "platform/core/camera.h"
#include "platform/core/layers.h"
#include "platform/core/sprite_view.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// One problem to look for. The object path and field must match exactly, while messagePart need
// only occur somewhere in the message, so wording around it may change freely.
struct Expected {
  std::string objectPath;
  std::string field;
  std::string messagePart;
};

// Gives each test a fresh world; each test makes its own loader on it, so problems and objects do
// not carry over.
class SceneLoaderTest : public SceneTest {
 protected:
  World world;
};

// A text that does not parse is the case where loadScene returns false, and then no object is
// built.
TEST_F(SceneLoaderTest, MalformedJsonGivesLineAndColumn) {
  put("scenes/broken.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n");
  SceneLoader loader(world);
  EXPECT_FALSE(loader.loadScene("scenes/broken.json"));
  ASSERT_EQ(loader.problems().size(), 1u);
  const SceneProblem& p = loader.problems()[0];
  EXPECT_EQ(p.line, 3);
  // Four spaces and the 13 characters {"name": "A", come before it, so the brace is at column 18.
  EXPECT_EQ(p.column, 18);  // the stray "}"
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(formatProblem(p).rfind("assets/scenes/broken.json:3:18: syntax error", 0), 0u) << formatProblem(p);
  EXPECT_TRUE(world.rootObjects().empty());
}

// The scene puts faults of many kinds beside valid values, down to single fields of one component.
// A fault costs only the value or component it sits on, and loadScene still returns true.
TEST_F(SceneLoaderTest, EveryProblemIsReportedInOnePassAndLoadingGoesOn) {
  put("scenes/faulty.json", R"json({
    "name": "faulty",
    "objects": [
      {"name": "Room", "components": [{"type": "Wobble", "size": 3}],
       "children": [
         {"name": "Shelf", "layer": "Bubbles", "colour": "red",
          "components": [
            {"type": "SpriteView", "colour": [1, 0, 0], "sortingOrder": 3, "sortingLayerName": "Sky"},
            {"type": "Probe", "count": "three", "speed": 2, "target": "/Room/Nowhere", "helper": "/Room"},
            {"type": "Holder", "slots": 4}
          ]},
         {"name": "Lamp", "surviveSceneLoad": true, "position": [1, "up"]}
       ]}
    ],
    "extra": 1
  })json");
  SceneLoader loader(world);
  EXPECT_TRUE(loader.loadScene("scenes/faulty.json"));

  // The two reference faults differ: /Room/Nowhere does not exist, while /Room does but has no
  // Helper for the field to hold.
  const std::vector<Expected> expected = {
      {"", "extra", "unknown scene key"},
      {"/Room", "Wobble", "unknown component type"},
      {"/Room/Shelf", "layer", "unknown layer \"Bubbles\""},
      {"/Room/Shelf", "SpriteView.colour", "unknown field"},
      {"/Room/Shelf", "Probe.count", "expected an integer"},
      {"/Room/Shelf", "colour", "unknown object key"},
      {"/Room/Lamp", "position", "expected [x, y, z]"},
      {"/Room/Lamp", "surviveSceneLoad", "only root objects"},
      {"/Room/Shelf", "Probe.target", "unresolved reference \"/Room/Nowhere\""},
      {"/Room/Shelf", "Probe.helper", "has no component of the referenced type"},
      {"/Room/Shelf", "SpriteView.sortingLayerName", "unknown sorting layer \"Sky\""},
  };
  auto problems = loader.problems();
  // With the sizes equal, finding each expected entry below leaves no room for an unexpected one.
  // The search ignores order, so the loader may report in any.
  ASSERT_EQ(problems.size(), expected.size()) << testing::PrintToString(formatted(problems));
  for (const Expected& e : expected) {
    bool found = false;
    for (const SceneProblem& p : problems)
      found = found || (p.file == "assets/scenes/faulty.json" && p.objectPath == e.objectPath && p.field == e.field &&
                        p.message.find(e.messagePart) != std::string::npos);
    EXPECT_TRUE(found) << e.objectPath << " " << e.field << " " << e.messagePart;
  }

  // What was right around the faults is in place.
  SceneObject* shelf = world.findByPath("/Room/Shelf");
  // An assertion and not an expectation, because the lines after it dereference the pointer.
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->getComponent<SpriteView>()->sortingOrder, 3);
  // The bad count stands before speed in the same component and does not stop speed from being
  // set.
  EXPECT_EQ(shelf->getComponent<Probe>()->speed, 2);
  EXPECT_EQ(shelf->getComponent<Holder>()->slots, 4);
  EXPECT_NE(shelf->getComponent<Helper>(), nullptr);
  EXPECT_NE(world.findByPath("/Room/Lamp"), nullptr);
  // An unknown layer name is not handed a slot: the object stays on Default.
  EXPECT_EQ(shelf->layer, Layers::kDefault);
  // A lookup of an unknown name gives -1, and loading must not have registered the misspelt one.
  EXPECT_EQ(world.layers().find("Bubbles"), -1);
  // The companion added along with the Holder is no problem at all: the object works as it is.
  for (const SceneProblem& p : problems) EXPECT_NE(p.field, "Holder") << formatProblem(p);
}

// A path with a leading slash starts at the scene's roots; others start at the object that holds
// the component, with "." for itself and ".." for one step up. Room refers to objects written
// after it, so binding has to wait until they exist.
TEST_F(SceneLoaderTest, ReferencesBindToObjectsNodesAndComponentsIncludingForwardAndRelative) {
  put("scenes/refs.json", R"json({"objects": [
    {"name": "Room", "components": [{"type": "Probe", "label": "room",
        "target": "/Room/Shelf/Point[1]",
        "targetNode": "./Shelf",
        "peer": "/Other",
        "helper": "Shelf/Point[2]",
        "arrayOfPoints": ["Shelf/Point", "./Shelf/Point[1]", "../Room/Shelf/Point[2]", "."]}],
     "children": [{"name": "Shelf", "children": [
        {"name": "Point", "position": [0, 0, 0]},
        {"name": "Point", "position": [1, 0, 0]},
        {"name": "Point", "position": [2, 0, 0], "components": [{"type": "Helper", "size": 7}]}]}]},
    {"name": "Other", "components": [{"type": "Probe", "label": "other"}]}
  ]})json");
  SceneLoader loader(world);
  ASSERT_TRUE(loader.loadScene("scenes/refs.json"));
  EXPECT_TRUE(loader.problems().empty()) << testing::PrintToString(formatted(loader.problems()));

  Probe* p = world.findByPath("/Room")->getComponent<Probe>();
  // A null reference gives -1, which none of the three points has as x, so a failed binding cannot
  // pass for Point at 0.
  auto xOf = [](SceneObject* o) { return o ? o->node().localPosition().x : -1.0f; };
  EXPECT_EQ(xOf(p->target.get()), 1);
  EXPECT_EQ(p->targetNode.get(), &world.findByPath("/Room/Shelf")->node());
  EXPECT_EQ(p->peer.get(), world.findByPath("/Other")->getComponent<Probe>());
  ASSERT_TRUE(p->helper);
  // The size 7 is set only on the Helper of the third Point, so it shows which object the index
  // [2] chose.
  EXPECT_EQ(p->helper->size, 7);
  ASSERT_EQ(p->arrayOfPoints.size(), 4u);
  // A name without an index means the first sibling of that name, the same as [0].
  EXPECT_EQ(xOf(p->arrayOfPoints[0].get()), 0);
  EXPECT_EQ(xOf(p->arrayOfPoints[1].get()), 1);
  EXPECT_EQ(xOf(p->arrayOfPoints[2].get()), 2);
  EXPECT_EQ(p->arrayOfPoints[3].get(), world.findByPath("/Room"));
}

// Covers the short forms as well: a single rotation number turns about z, a single scale number
// applies to the axes alike, and a two-part position or scale leaves z at its default.
TEST_F(SceneLoaderTest, ObjectKeysSetTransformTagLayerAndActiveFlags) {
  put("scenes/keys.json", R"json({"layers": ["Toys"], "objects": [
    {"name": "Parent", "position": [1, 2, 0], "tag": "Ground", "layer": "Toys",
     "children": [{"name": "Child", "localPosition": [1, 0], "rotation": 90, "scale": [2, 3],
                   "layer": "InteractableObject", "active": false}]},
    {"name": "Cam", "position": [0, 0, -10], "rotation": [0, 0, 45], "scale": 2,
     "components": [{"type": "Camera", "orthographicSize": 5, "enabled": false}]}
  ]})json");
  SceneLoader loader(world);
  ASSERT_TRUE(loader.loadScene("scenes/keys.json"));
  EXPECT_TRUE(loader.problems().empty()) << testing::PrintToString(formatted(loader.problems()));
  SceneObject* parent = world.findByPath("/Parent");
  SceneObject* child = world.findByPath("/Parent/Child");
  ASSERT_TRUE(parent && child);
  EXPECT_EQ(parent->tag, "Ground");
  EXPECT_EQ(parent->layer, Layers::find("Toys"));
  // InteractableObject needs no entry in the scene's "layers", unlike Toys, and has the fixed
  // number 8.
  EXPECT_EQ(child->layer, 8);
  EXPECT_FALSE(child->activeSelf());
  Vec3 world_pos = child->node().position();
  // The parent is neither turned nor scaled, so the positions simply add: (1, 2) + (1, 0) = (2,
  // 2). The child's own rotation and scale do not move it.
  EXPECT_NEAR(world_pos.x, 2, 1e-5);
  EXPECT_NEAR(world_pos.y, 2, 1e-5);
  EXPECT_NEAR(child->node().localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(child->node().localScale().z, 1);
  EXPECT_EQ(child->node().localScale().y, 3);
  SceneObject* cam = world.findByPath("/Cam");
  EXPECT_NEAR(cam->node().localEulerAngles().z, 45, 1e-3);
  EXPECT_EQ(cam->node().localScale().x, 2);
  EXPECT_FALSE(cam->getComponent<Camera>()->enabled());
}

// Each Probe notes at awake how many objects exist and whether its target is bound, and adds its
// calls to the shared list that SetUp clears.
TEST_F(SceneLoaderTest, AwakeWaitsUntilTheWholeFileExistsAndRunsInCreationOrder) {
  put("scenes/order.json", R"json({"objects": [
    {"name": "First", "components": [{"type": "Probe", "label": "first", "target": "/Last"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "hidden"}]},
    {"name": "Middle", "children": [{"name": "Inner", "components": [{"type": "Probe", "label": "inner"}]}]},
    {"name": "Last", "components": [{"type": "Probe", "label": "last"}]}
  ]})json");
  SceneLoader loader(world);
  ASSERT_TRUE(loader.loadScene("scenes/order.json"));
  Probe* first = world.findByPath("/First")->getComponent<Probe>();
  // The count is First, Hidden, Middle, Inner and Last: inactive objects and children are
  // included, and the first awake already sees them.
  EXPECT_EQ(first->objectsAtAwake, 5u);
  EXPECT_TRUE(first->targetBoundAtAwake);
  // Hidden is inactive and gets no call. Inner comes before Last because children are created
  // before the next root, and each component gets onEnable right after its own awake, not after
  // everyone's.
  EXPECT_EQ(calls(), (std::vector<std::string>{"first.awake", "first.onEnable", "inner.awake", "inner.onEnable",
                                               "last.awake", "last.onEnable"}));
}

}  // namespace
}  // namespace scenetest
