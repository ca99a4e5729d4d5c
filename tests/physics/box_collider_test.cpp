// Box colliders fitted to sprites, and the designer fields by name.
#include "physics_fixture.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_types.h"

namespace playrooms::testing_physics {
namespace {

// Checks how a box collider gets its size and offset: from the sprite beside it, from the default
// box, or from scene fields read by name. This helper makes the sprites, and the expected sizes
// follow from 100 pixels per unit, so 200 x 100 pixels fit as 2 x 1. The cases add the sprite
// before the collider, because the fit is expected as soon as the collider is added, or at the end
// of a scene load.
Sprite sprite(int w, int h, Vec2 pivot = {0.5f, 0.5f}) {
  auto s = std::make_shared<SpriteAsset>();
  s->pixelWidth = w;
  s->pixelHeight = h;
  s->pivot = pivot;
  return s;
}

using BoxColliderTest = PhysicsTest;

TEST_F(BoxColliderTest, AddedInCodeFitsTheSpriteAroundItsPivot) {
  auto& o = world.createObject("rug");
  o.addComponent<SpriteView>().sprite = sprite(200, 100, {0, 0});
  auto& b = o.addComponent<BoxCollider>();
  // A pivot at the corner puts the sprite's centre at (1, 0.5) from the object, so the box covers
  // x 0 to 2 and y 0 to 1, which holds the point (1.9, 0.9).
  EXPECT_EQ(b.size(), (Vec2{2, 1}));
  EXPECT_EQ(b.offset(), (Vec2{1, 0.5f}));
  EXPECT_EQ(phys.overlapPointAll({1.9f, 0.9f}).size(), 1u);

  auto& bare = world.createObject("bare").addComponent<BoxCollider>();
  EXPECT_EQ(bare.size(), (Vec2{1, 1})) << "no sprite to fit: the default box";
}

TEST_F(BoxColliderTest, ReplacedBoxFitsAChangedSpriteInTheSameFrame) {
  auto& o = world.createObject("shirt");
  auto& view = o.addComponent<SpriteView>();
  view.sprite = sprite(100, 100);
  o.addComponent<BoxCollider>();
  EXPECT_EQ(phys.overlapPointAll({0.45f, 0}).size(), 1u);

  view.sprite = sprite(300, 50);  // folded: wide and flat
  // No frame runs between the destroy and the add, so lookups and queries must already skip the
  // old box. The new one is 3 x 0.5: x 1.4 is within its half width of 1.5, and y 0.4 is beyond
  // its half height of 0.25.
  world.destroy(*o.getComponent<BoxCollider>());
  auto& fresh = o.addComponent<BoxCollider>();
  EXPECT_EQ(o.getComponent<BoxCollider>(), &fresh);
  EXPECT_EQ(fresh.size(), (Vec2{3, 0.5f}));
  EXPECT_EQ(names(phys.overlapPointAll({1.4f, 0})), Names{"shirt"});
  EXPECT_TRUE(phys.overlapPointAll({0, 0.4f}).empty()) << "the old box is gone";
  world.frame(1 / 60.0f);
  EXPECT_EQ(phys.colliderCount(), 1u);
  EXPECT_EQ(names(phys.overlapPointAll({1.4f, 0})), Names{"shirt"});
}

TEST_F(BoxColliderTest, SceneFieldsByNameAndFittingAtAwake) {
  TypeRegistry registry;
  registerPhysicsTypes(registry);
  const TypeInfo* boxType = registry.find("BoxCollider");
  const TypeInfo* circleType = registry.find("CircleCollider");
  // The loops below dereference both pointers, so a missing type has to stop the test here.
  ASSERT_TRUE(boxType && circleType);
  for (const char* f : {"size", "offset", "isTrigger", "autoFit"}) EXPECT_TRUE(boxType->findField(f)) << f;
  for (const char* f : {"radius", "offset", "isTrigger"}) EXPECT_TRUE(circleType->findField(f)) << f;

  struct NoRefs : FieldReadContext {
    void resolveLater(const std::string&, std::function<std::string(SceneObject&)>) override {}
  } ctx;
  struct Case {
    const char* name;
    json fields;
    Vec2 size;
  };
  // As a scene loads: fields are read before awake, and the sprite is 2 x 1.
  const Case cases[] = {
      {"no size given", {{"isTrigger", true}}, {2, 1}},
      {"size given", {{"size", {0.5, 0.5}}}, {0.5f, 0.5f}},
      {"size given, autoFit", {{"size", {0.5, 0.5}}, {"autoFit", true}}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.beginLoad();
    auto& o = world.createObject(c.name);
    o.addComponent<SpriteView>().sprite = sprite(200, 100);
    auto& b = static_cast<BoxCollider&>(o.addComponent(*boxType));
    // Fields go in between beginLoad and endLoad, so the collider knows at awake whether a size
    // was given. A given size stops the fit unless autoFit asks for it again.
    for (auto& [key, value] : c.fields.items()) boxType->findField(key)->read(b, value, ctx);
    world.endLoad();
    EXPECT_EQ(b.size(), c.size);
    EXPECT_EQ(boxType->findField("size")->write(b), json::array({c.size.x, c.size.y}));
  }
}

}  // namespace
}  // namespace playrooms::testing_physics
