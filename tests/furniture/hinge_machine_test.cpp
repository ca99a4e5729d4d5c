// Hinge machines: the drag moves the chain's target with the finger and the platform's solver
// bends the arm after it; the machine turns toward its focus only when it has one; a press
// under a full-screen UI records nothing and leaves the pan free.
#include "furniture/furniture_fixture.h"
#include "furniture/hinge_machines_objects.h"
#include "platform/anim/ccd_solver.h"

namespace playrooms::testing {
namespace {

class HingeTest : public FurnitureRoom {
 protected:
  SceneObject* goal = nullptr;
  SceneObject* tip = nullptr;

  // A crane at the origin (its body 1 x 1 is the handle) with a two-bone arm of 2 + 2 units
  // along x, and the chain's target at the arm's tip, (4, 0).
  HingeMachinesObjects& crane() {
    auto& body = picture("Crane", {0, 0, 0}, {1, 1}, true);
    auto& arm1 = world.createObject("Arm1", &body.node());
    auto& arm2 = world.createObject("Arm2", &arm1.node());
    arm2.node().setLocalPosition({2, 0, 0});
    tip = &world.createObject("Tip", &arm2.node());
    tip->node().setLocalPosition({2, 0, 0});
    goal = &world.createObject("Goal");
    goal->node().setPosition({4, 0, 0});
    auto& solver = body.addComponent<CcdSolver>();
    solver.bones = {Ref<Node>(&arm1.node()), Ref<Node>(&arm2.node())};
    solver.effector = Ref<Node>(&tip->node());
    solver.target = Ref<Node>(&goal->node());
    auto& h = body.addComponent<HingeMachinesObjects>();
    h.IK_CCD = Ref<Node>(&goal->node());
    return h;
  }
  static float zAngle(const Node& n) {
    Vec3 x = n.rotation() * Vec3{1, 0, 0};
    return std::atan2(x.y, x.x) * 57.29578f;
  }
};

TEST_F(HingeTest, TheArmFollowsTheFingerAndTheMachineStaysStillWithoutAFocus) {
  buildRoom();
  HingeMachinesObjects& h = crane();
  frame();
  down({0, 0});
  EXPECT_TRUE(panBlocked());
  EXPECT_NEAR(h.offset.x, -4, 1e-4);
  move({-1, 1});
  move({-1, 1.5f});
  EXPECT_NEAR(goal->node().position().x, 3, 1e-3);
  EXPECT_NEAR(goal->node().position().y, 1.5f, 1e-3);
  EXPECT_NEAR(tip->node().position().x, 3, 0.02) << "the solver bent the arm to the target";
  EXPECT_NEAR(tip->node().position().y, 1.5f, 0.02);
  EXPECT_NEAR(zAngle(h.node()), 0, 1e-3);
  up();
  EXPECT_FALSE(panBlocked());
}

TEST_F(HingeTest, WithAFocusTheMachineTurnsTowardItATenthOfTheWayPerTenthOfASecond) {
  buildRoom();
  HingeMachinesObjects& h = crane();
  auto& focus = world.createObject("Sun");
  focus.node().setPosition({0, 3, 0});  // straight up: 90 degrees
  h.focusPoint = Ref<Node>(&focus.node());
  frame();
  down({0, 0});
  move({0.1f, 0});
  float first = zAngle(h.node());
  EXPECT_NEAR(first, 90 * dt * 10, 0.5f);
  for (int i = 0; i < 120; ++i) move({0.1f, 0});
  EXPECT_NEAR(zAngle(h.node()), 90, 0.5f);
  up();
}

TEST_F(HingeTest, APressUnderTheUIRecordsNoOffsetAndLeavesThePanButTheDragStillMovesTheTarget) {
  buildRoom();
  HingeMachinesObjects& h = crane();
  frame();
  h.offset = {-1, 0, 0};  // as an earlier press left it
  GameManager::Instance(world).ForUI = true;
  down({0, 0});
  EXPECT_FALSE(panBlocked());
  EXPECT_EQ(h.offset, (Vec3{-1, 0, 0}));
  move({1, 0});
  EXPECT_NEAR(goal->node().position().x, 2, 1e-3) << "the finger minus the old offset";
  up();
}

}  // namespace
}  // namespace playrooms::testing
