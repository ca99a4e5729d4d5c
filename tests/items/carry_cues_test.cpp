// What a child sees of a carry: the lift (a carried item a little bigger, with a soft shadow
// that goes once it is let go) and the target (a glow on the spot or area a drop would take,
// nothing over nothing, a small sound the first time each target lights in a carry).
#include "items/room_fixture.h"
#include "platform/audio/audio_system.h"

namespace playrooms::testing {
namespace {

AudioClipRef tone(const std::string& name) {
  return AudioLibrary::fromRecipeText("sounds/" + name + ".sound.json",
                                      R"({"voices": [{"wave": "sine", "frequency": 880, "duration": 0.05}]})");
}

class CarryCuesTest : public Room {
 protected:
  PlacingObjectData* shelf = nullptr;
  PlacingObjectData* rug = nullptr;
  Interactable* ball = nullptr;

  void build(bool cues) {
    buildRoom();
    ground("Floor", {0, -4, 0});
    shelf = &area("Shelf", {-3, 2, 0}, {2, 0.6f}, {{0, 0, 0}});
    rug = &area("Rug", {4, -3.4f, 0}, {3, 0.6f}, {});
    ball = &item("Ball", {0, -4, 0});
    accept(*ball, *shelf);
    accept(*ball, *rug);
    ItemMover& m = itemMover();
    m.isLiftShown = m.isDropTargetShown = cues;
    m.dropTargetSound = tone("glint");
    m.liftSound = tone("lift");
    frame();
  }
  SceneObject* cue(const std::string& name) {
    SceneObject* o = world.findByPath("/CarryCues/" + name);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  int heard(const std::string& name) {
    int n = 0;
    for (const auto& r : world.system<AudioSystem>().records()) n += r.clip.find(name) != std::string::npos;
    return n;
  }
  float carriedScale() { return ball->node().localScale().x; }
};

TEST_F(CarryCuesTest, TheSpotOrAreaThatWouldTakeTheItemGlowsAndSoundsOnceEachCarry) {
  build(true);
  down({0, -4});
  EXPECT_EQ(cue("DropGlow"), nullptr) << "over nothing, nothing shows";
  move({-3, 2});
  SceneObject* glow = cue("DropGlow");
  ASSERT_NE(glow, nullptr) << "over the shelf its spot glows";
  EXPECT_NEAR(glow->node().position().x, -3, 1e-3);
  EXPECT_NEAR(glow->node().position().y, 2, 1e-3);
  EXPECT_EQ(glow->getComponent<SpriteView>()->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(heard("glint"), 1);
  move({0, 0});
  EXPECT_EQ(cue("DropGlow"), nullptr) << "away from it, the glow goes";
  move({4, -3.4f});
  SceneObject* outline = cue("DropOutline");
  ASSERT_NE(outline, nullptr) << "an area without points is outlined";
  EXPECT_NEAR(outline->getComponent<SpriteView>()->size.x, 3.24f, 1e-3);
  move({-3, 2});
  EXPECT_EQ(heard("glint"), 2) << "back over the shelf: lit before in this carry, no sound";
  up();
  runSeconds(1);
  EXPECT_EQ(world.findByPath("/CarryCues"), nullptr) << "nothing of the carry is left at rest";
  drag({-3, 2}, {-3, 2.1f});  // a new carry from the shelf, over the same spot
  EXPECT_EQ(heard("glint"), 3) << "a new carry sounds anew";
}

TEST_F(CarryCuesTest, ACarriedItemIsLiftedWithAShadowThatGoesOnceItIsLetGo) {
  build(true);
  down({0, -4});
  const float heightScale = 0.4f + 0.6f * 1.0f;  // the mover's scale at y -4 (and below -2): 1
  EXPECT_NEAR(carriedScale(), heightScale * 1.08f, 1e-4) << "a little bigger while carried";
  EXPECT_EQ(heard("lift"), 1) << "an item without a pick-up sound of its own pops at touch-down";
  SceneObject* shadow = cue("LiftShadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_NEAR(shadow->node().position().x, 0, 1e-3);
  EXPECT_LT(shadow->node().position().y, ball->node().position().y - 0.5f) << "under the item's foot";
  EXPECT_EQ(shadow->getComponent<SpriteView>()->sortingOrder, ball->GetLowesetSortingOrder() - 1);
  move({-1, -3});
  EXPECT_NEAR(cue("LiftShadow")->node().position().x, -1, 1e-3) << "the shadow follows";
  up();
  runSeconds(1);
  EXPECT_NEAR(carriedScale(), 1, 1e-4) << "at rest at its own size";
  EXPECT_EQ(world.findByPath("/CarryCues"), nullptr) << "the shadow went";
}

TEST_F(CarryCuesTest, ARoomThatAsksForNoCuesCarriesAsAlways) {
  build(false);
  down({0, -4});
  EXPECT_NEAR(carriedScale(), 1, 1e-4);
  move({-3, 2});
  EXPECT_NEAR(carriedScale(), 0.4f, 1e-4) << "the height scale alone";
  EXPECT_EQ(world.findByPath("/CarryCues"), nullptr);
  up();
  runSeconds(1);
  EXPECT_EQ(heard("glint") + heard("lift"), 0);
}

}  // namespace
}  // namespace playrooms::testing
