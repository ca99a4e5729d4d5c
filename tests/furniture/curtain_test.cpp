// Curtains: the two hit boxes of one cloth, the clips, and locking what hangs behind it.
#include "furniture/curtain_handler.h"
#include "furniture/furniture_fixture.h"
#include "platform/anim/anim_player.h"

namespace playrooms::testing {
namespace {

// Without tracks the clip moves nothing; the tests need only its name, which becomes the state the
// player reports.
Clip clothClip(const std::string& name) {
  return ClipLibrary::fromJson({{"name", name}, {"length", 0.5}, {"tracks", json::array()}});
}

class CurtainTest : public FurnitureRoom {
 protected:
  CurtainHandler* curtain = nullptr;
  AnimPlayer* cloth = nullptr;
  Shelf sill{};

  // A cloth drawn 2 x 3 that the scene shows at scale 2, with a sill behind it.
  void curtainAtScaleTwo() {
    buildRoom();
    auto& rail = world.createObject("Rail");
    rail.addComponent<AnimPlayer>().playOnStart = false;
    curtain = &rail.addComponent<CurtainHandler>();
    auto& o = picture("Cloth", {0, 0, 0}, {2, 3}, false, &rail.node());
    o.node().setLocalScale({2, 2, 1});
    cloth = &o.addComponent<AnimPlayer>();
    cloth->clipList = {clothClip("idle"), clothClip("curtain_open"), clothClip("curtain_close")};
    curtain->CurtainObject = Ref<SceneObject>(&o);
    // Made apart from the clips in the cloth's list: the name is what ties them together.
    curtain->OpenClip = clothClip("curtain_open");
    curtain->CloseClip = clothClip("curtain_close");
    curtain->openingSound = soundClip("curtain_open");
    curtain->closingSound = soundClip("curtain_close");
    sill = shelfWithProp("Sill", {0, -1, 0});
    curtain->arrayOfAreaUnderConsidration.emplace_back(sill.collider());
    // Runs the start-up, so the fields above must be in place before it.
    frame();
  }
  // Both halves must hold; a negated locked() would also pass for a half-freed sill, so the test
  // of freeing checks each one.
  bool locked() { return !sill.prop->isAllowToDrag && !sill.collider()->enabled(); }
};

TEST_F(CurtainTest, TheOpenBoxIsTheClothAsPlacedAndTheClosedBoxTheClothAtScaleOne) {
  curtainAtScaleTwo();
  // Extents are half sizes: a width of 2 at scale 2 is 4, which gives 2; at scale 1 it gives 1.
  EXPECT_NEAR(curtain->openStateBound.extents.x, 2, 1e-4);
  EXPECT_NEAR(curtain->closeStateBound.extents.x, 1, 1e-4);
  EXPECT_EQ(cloth->currentState(), "curtain_close") << "the cloth starts in its closed look";
  EXPECT_TRUE(oneShots().empty()) << "silently";
  EXPECT_TRUE(locked());

  tap({1.5f, 0});  // outside the closed box, inside the open one
  EXPECT_EQ(curtain->CurrentState(), curtainState::close);
  EXPECT_FALSE(panBlocked());
  down({0.5f, 0});
  EXPECT_TRUE(panBlocked());
  EXPECT_TRUE(pickUpsBlocked());
  up();
  EXPECT_EQ(curtain->CurrentState(), curtainState::open);
  EXPECT_EQ(cloth->currentState(), "curtain_open");
  // Freeing comes a moment after the curtain opens, so time has to pass here; closing locks at
  // once, and the check after the next tap runs without a wait.
  runSeconds(0.15f);
  EXPECT_TRUE(sill.prop->isAllowToDrag);
  EXPECT_TRUE(sill.collider()->enabled());

  tap({1.5f, 0});  // now inside the box of the open state
  EXPECT_EQ(curtain->CurrentState(), curtainState::close);
  EXPECT_TRUE(locked());
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"curtain_open", "curtain_close"}));
  expectNoErrors();
}

TEST_F(CurtainTest, TwoQuickTapsToggleTwiceAndLeaveTheSillLocked) {
  curtainAtScaleTwo();
  tap({0, 0});
  tap({0, 0});
  EXPECT_EQ(curtain->CurrentState(), curtainState::close);
  // Outlasts the unlock delay, which the test above shows to be at most about 0.15 s, so a late
  // unlock would be seen.
  runSeconds(0.5f);
  EXPECT_TRUE(locked()) << "the unlock pending from the first tap frees nothing behind a closed curtain";
}

}  // namespace
}  // namespace playrooms::testing
