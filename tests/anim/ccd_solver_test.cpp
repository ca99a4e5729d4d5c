// CCD: a two-bone arm reaches what it can reach, honours angle limits, stretches toward the rest.
#include <gtest/gtest.h>

#include "platform/anim/ccd_solver.h"
#include "platform/core/world.h"

using namespace playrooms;

namespace {

// Shoulder at the origin, elbow at (1, 0), tip at (2, 0).
struct Arm {
  World world;
  SceneObject& shoulder = world.createObject("Shoulder");
  SceneObject& elbow = world.createObject("Elbow", &shoulder.node());
  SceneObject& tip = world.createObject("Tip", &elbow.node());
  SceneObject& goal = world.createObject("Goal");
  CcdSolver& solver = shoulder.addComponent<CcdSolver>();
  Arm() {
    elbow.node().setLocalPosition({1, 0, 0});
    tip.node().setLocalPosition({1, 0, 0});
    solver.bones = {Ref<Node>(&shoulder.node()), Ref<Node>(&elbow.node())};
    solver.effector = Ref<Node>(&tip.node());
    solver.target = Ref<Node>(&goal.node());
  }
  float gap() const { return Vec3::distance(tip.node().position(), goal.node().position()); }
};

TEST(CcdSolver, ReachesReachableTargetsEachFrame) {
  for (Vec3 target : {Vec3{1, 1}, Vec3{0, 1.5f}, Vec3{-1, -1}, Vec3{1.9f, 0.1f}, Vec3{0.5f, -0.2f}}) {
    SCOPED_TRACE(testing::Message() << target.x << ", " << target.y);
    Arm arm;
    arm.goal.node().setPosition(target);
    arm.world.frame(1 / 60.0f);  // solved in late update
    // Near full stretch CCD creeps; a few frames of dragging get there.
    for (int i = 0; i < 5 && arm.gap() >= arm.solver.tolerance; ++i) arm.world.frame(1 / 60.0f);
    EXPECT_LT(arm.gap(), arm.solver.tolerance);
    // Bones keep their lengths: only rotations change.
    EXPECT_NEAR(arm.elbow.node().position().length(), 1, 1e-4);
  }
}

TEST(CcdSolver, AngleLimitsHoldAndUnreachableTargetsStretchTheChain) {
  Arm arm;
  arm.solver.angleLimits = {{-5, 5}, {0, 0}};  // the elbow's min >= max: it turns freely
  arm.goal.node().setPosition({1, 1, 0});
  arm.solver.iterations = 30;
  arm.world.frame(1 / 60.0f);
  float shoulderZ = arm.shoulder.node().localEulerAngles().z;
  if (shoulderZ > 180) shoulderZ -= 360;
  EXPECT_LE(std::fabs(shoulderZ), 5.0f + 1e-3f);
  EXPECT_LT(arm.gap(), 0.2f);  // the elbow alone gets close with the shoulder nearly fixed

  Arm far;
  far.goal.node().setPosition({0, 5, 0});
  EXPECT_NEAR(far.solver.solve(), 3, 1e-3);  // straight toward it, 2 units long
  EXPECT_NEAR(far.tip.node().position().x, 0, 1e-3);
}

TEST(CcdSolver, AnEmptyTargetIsASetupError) {
  Arm arm;
  arm.solver.target.reset();
  EXPECT_THROW(arm.solver.solve(), SetupError);
  arm.world.frame(1 / 60.0f);  // caught at the moment's boundary
}

}  // namespace
