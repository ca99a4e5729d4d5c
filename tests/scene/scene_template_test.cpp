// Templates (in scene files and at run time) and cloning.
#include "platform/core/setup_error.h"
#include "platform/scene/scene_clone.h"
#include "platform/scene/scene_loader.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Builds small scenes in a world and checks what templates and clones turn into. SetUp writes one
// template, a shelf with a Probe and two children named Point, which two of the tests place
// through SceneLoader or instantiateTemplate; the others write their own files or build objects in
// code. The Probe's fields show how values were merged and references bound, while calls() records
// lifecycle calls and so the order in which they ran.
class SceneTemplateTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Both children have the same name, so "Point" means the first and "Point[1]" the second. The
    // target starts with "./" and is looked up from the shelf itself, so two shelves in one scene
    // must end up with two different targets.
    put("templates/shelf.json", R"json({
      "name": "Shelf",
      "components": [
        {"type": "Probe", "label": "shelf", "count": 1, "target": "./Point[1]", "arrayOfPoints": ["Point"]}
      ],
      "children": [{"name": "Point", "position": [-1, 0]}, {"name": "Point", "position": [1, 0]}]
    })json");
  }
  World world;
};

TEST_F(SceneTemplateTest, InstancesTakeOverridesAndBindTheirOwnRelativeReferences) {
  // LeftShelf combines the ways a placement can change a template: fields merged into a component
  // of the same type, a child changed through its path, and a child added. Its array also names
  // /RightShelf, which stands later in the file, so that reference can only be bound once the
  // later object exists.
  put("scenes/shop.json", R"json({"objects": [
    {"template": "templates/shelf.json", "name": "LeftShelf", "position": [-3, 0],
     "components": [{"type": "Probe", "count": 5, "arrayOfPoints": ["Point[1]", "Point", "/RightShelf"]}],
     "overrides": {"Point[1]": {"position": [2, 0], "tag": "Spot"}},
     "children": [{"name": "Extra"}]},
    {"template": "templates/shelf.json", "name": "RightShelf"}
  ]})json");
  SceneLoader loader(world);
  ASSERT_TRUE(loader.loadScene("scenes/shop.json"));
  EXPECT_TRUE(loader.problems().empty()) << testing::PrintToString(formatted(loader.problems()));

  SceneObject* left = world.findByPath("/LeftShelf");
  SceneObject* right = world.findByPath("/RightShelf");
  ASSERT_TRUE(left && right);
  ASSERT_EQ(left->getComponents<Probe>().size(), 1u);  // the override fills the template's Probe
  Probe* lp = left->getComponent<Probe>();
  EXPECT_EQ(lp->count, 5);
  EXPECT_EQ(lp->label, "shelf");
  EXPECT_EQ(left->node().localPosition().x, -3);
  EXPECT_EQ(lp->target.get(), world.findByPath("/LeftShelf/Point[1]"));
  // The override moves this Point from x 1 to x 2. RightShelf's Point[1] is checked below to be
  // still at 1, so an override must not change the template's data for other instances.
  EXPECT_EQ(lp->target->node().localPosition().x, 2);
  EXPECT_EQ(lp->target->tag, "Spot");
  ASSERT_EQ(lp->arrayOfPoints.size(), 3u);  // the override's array replaces the template's
  EXPECT_EQ(lp->arrayOfPoints[0].get(), world.findByPath("/LeftShelf/Point[1]"));
  EXPECT_EQ(lp->arrayOfPoints[1].get(), world.findByPath("/LeftShelf/Point"));
  EXPECT_EQ(lp->arrayOfPoints[2].get(), right);
  EXPECT_NE(world.findByPath("/LeftShelf/Extra"), nullptr);

  Probe* rp = right->getComponent<Probe>();
  EXPECT_EQ(rp->count, 1);
  EXPECT_EQ(rp->target.get(), world.findByPath("/RightShelf/Point[1]"));
  EXPECT_EQ(rp->target->node().localPosition().x, 1);
}

TEST_F(SceneTemplateTest, TemplateProblemsNameTheFileTheyAreIn) {
  // The child names the very file it is in, so expanding it would never end unless the loader
  // noticed the repetition. The child has no name of its own, hence the "?" in the expected path.
  put("templates/loop.json", R"json({"name": "Loop", "children": [{"template": "templates/loop.json"}]})json");
  put("templates/bad.json", R"json({"name": "Bad", "components": [{"type": "Probe", "count": 1.5}]})json");
  put("scenes/uses.json", R"json({"objects": [
    {"template": "templates/missing.json", "name": "Ghost", "children": [{"name": "Kept"}]},
    {"template": "templates/loop.json"},
    {"template": "templates/bad.json", "overrides": {"Nope": {}}, "components": [{"type": "Probe", "colour": 1}]}
  ]})json");
  SceneLoader loader(world);
  // Loading still returns true although five problems follow, so a caller has to read problems()
  // to learn of them.
  ASSERT_TRUE(loader.loadScene("scenes/uses.json"));
  // The last three lines share the path /Bad but not the file: the count of 1.5 is blamed on the
  // template that holds it, the unknown field and the override on the scene that wrote them.
  EXPECT_EQ(formatted(loader.problems()),
            (std::vector<std::string>{
                "assets/scenes/uses.json: /Ghost: template: template file \"assets/templates/missing.json\" not found",
                "assets/templates/loop.json: /Loop/?: template: template \"assets/templates/loop.json\" includes itself",
                "assets/templates/bad.json: /Bad: Probe.count: expected an integer, got number 1.5",
                "assets/scenes/uses.json: /Bad: Probe.colour: unknown field",
                "assets/scenes/uses.json: /Bad: overrides: no object \"Nope\" under this one",
            }));
  // An object whose template is missing is still built from what it says itself.
  EXPECT_NE(world.findByPath("/Ghost/Kept"), nullptr);
}

TEST_F(SceneTemplateTest, InstantiateAtRunTimeAwakesAfterTheTreeIsBuilt) {
  SceneObject& room = world.createObject("Room");
  SceneObject& shelf = instantiateTemplate(world, "templates/shelf.json", &room.node());
  EXPECT_EQ(shelf.path(), "/Room/Shelf");
  Probe* p = shelf.getComponent<Probe>();
  EXPECT_TRUE(p->targetBoundAtAwake);
  // Room, Shelf and the two Points make 4: the children must already exist when the shelf's Probe
  // awakes.
  EXPECT_EQ(p->objectsAtAwake, 4u);
  EXPECT_EQ(calls(), (std::vector<std::string>{"shelf.awake", "shelf.onEnable"}));
  // A missing file throws here, whereas loadScene in the test above records a problem and carries
  // on.
  EXPECT_THROW(instantiateTemplate(world, "templates/none.json"), SetupError);
}

TEST_F(SceneTemplateTest, CloneCopiesTheTreeAndRepointsReferencesInsideIt) {
  SceneObject& outside = world.createObject("Outside");
  Helper& outsideHelper = outside.addComponent<Helper>();
  SceneObject& box = world.createObject("Box");
  box.tag = "Toy";
  box.layer = 8;
  box.node().setLocalPosition({3, 1, 0});
  SceneObject& lid = world.createObject("Lid", &box.node());
  SceneObject& hidden = world.createObject("Hidden", &box.node());
  hidden.setActive(false);
  Probe& lidProbe = lid.addComponent<Probe>();
  lidProbe.label = "lid";
  Holder& holder = box.addComponent<Holder>();  // brings its Helper
  holder.slots = 3;
  Probe& p = box.addComponent<Probe>();
  p.label = "box";
  p.count = 9;
  // These references point to both sides of the tree to be cloned. Lid, Box's node, Lid's Probe
  // and Hidden are inside it, so the clone must refer to its own counterparts; Outside and its
  // Helper are not, so the clone must keep the originals.
  p.target = Ref<SceneObject>(&lid);
  p.targetNode = Ref<Node>(&box.node());
  p.peer = Ref<Probe>(&lidProbe);
  p.helper = Ref<Helper>(&outsideHelper);
  p.arrayOfPoints = {Ref<SceneObject>(&hidden), Ref<SceneObject>(&outside)};
  p.setEnabled(false);
  // Drops the calls made while the originals were built, so that the list compared at the end
  // holds only those of the clone.
  calls().clear();

  SceneObject& copy = cloneObject(box);
  EXPECT_EQ(copy.path(), "/Box[1]");
  EXPECT_EQ(copy.tag, "Toy");
  EXPECT_EQ(copy.layer, 8);
  EXPECT_EQ(copy.node().localPosition().x, 3);
  SceneObject* copyLid = world.findByPath("/Box[1]/Lid");
  SceneObject* copyHidden = world.findByPath("/Box[1]/Hidden");
  ASSERT_TRUE(copyLid && copyHidden);
  EXPECT_FALSE(copyHidden->activeSelf());
  // Adding a Holder brings a Helper, and the source has a Helper to copy too. A count of 1 shows
  // that the two did not add up to a pair.
  EXPECT_EQ(copy.getComponents<Helper>().size(), 1u);
  EXPECT_EQ(copy.getComponent<Holder>()->slots, 3);

  Probe* cp = copy.getComponent<Probe>();
  EXPECT_FALSE(cp->enabled());
  EXPECT_EQ(cp->count, 9);
  EXPECT_EQ(cp->target.get(), copyLid);
  EXPECT_EQ(cp->targetNode.get(), &copy.node());
  EXPECT_EQ(cp->peer.get(), copyLid->getComponent<Probe>());
  EXPECT_EQ(cp->helper.get(), &outsideHelper);
  ASSERT_EQ(cp->arrayOfPoints.size(), 2u);
  EXPECT_EQ(cp->arrayOfPoints[0].get(), copyHidden);
  EXPECT_EQ(cp->arrayOfPoints[1].get(), &outside);
  // The original keeps its own references.
  EXPECT_EQ(p.target.get(), &lid);
  // Parent first, as created; the disabled copy awakes but is not enabled.
  EXPECT_EQ(calls(), (std::vector<std::string>{"box.awake", "lid.awake", "lid.onEnable"}));
  // The target must be repointed before awake runs, or the copy's awake would work without it.
  EXPECT_TRUE(cp->targetBoundAtAwake);
}

TEST_F(SceneTemplateTest, CloneIntoItsOwnSubtreeCopiesTheOriginalTreeOnce) {
  SceneObject& box = world.createObject("Box");
  world.createObject("Lid", &box.node());
  // The new parent is the object being copied. A walk over Box's children as they grow would meet
  // its own output; 4 objects means Box and Lid, twice.
  cloneObject(box, &box.node());
  EXPECT_EQ(world.allObjects().size(), 4u);
  EXPECT_NE(world.findByPath("/Box/Box/Lid"), nullptr);
  // A destroyed object is refused as the source of a clone.
  EXPECT_THROW(
      {
        world.destroy(box);
        cloneObject(box);
      },
      SetupError);
}

}  // namespace
}  // namespace scenetest
