// Tweens: frame timing of actions, easing, rotation direction, pause/kill and safe removal.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "motion_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/motion/tween.h"

using namespace playrooms;
using namespace motion_test;

namespace {

// Runs a hook from its update or late update, to start tweens in the middle of a frame.
class Hook : public Behaviour {
 public:
  // Each hook runs once: it is taken out of its field when it fires, and a test sets it again if
  // it needs another run.
  std::function<void()> onUpdate, onLateUpdate;
  void update() override {
    // The exchange empties the field before the call, so a hook may install its successor while it
    // runs and that one waits for the next update.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void lateUpdate() override {
    if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
  }
};

// The references are initialised in the order they are declared, after the base class has built
// world: node needs item, and both need world. Keep that order when adding members.
struct TweenTest : MotionTest {
  SceneObject& item = world.createObject("Item");
  Node& node = item.node();
  TweenRunner& runner = world.system<TweenRunner>();
  int64_t frame() const { return world.time().frameCount; }
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number from 0, so InOutElastic has to stay the last curve; one declared
  // after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(toString(e));
    // The ends are compared exactly, not within a tolerance, since the tests below expect a
    // finished tween to stand exactly on its target.
    EXPECT_EQ(evaluateEase(e, 0), 0.0f);
    EXPECT_EQ(evaluateEase(e, 1), 1.0f);
    EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f) << "clamped below";
    EXPECT_EQ(evaluateEase(e, 1.5f), 1.0f) << "clamped above";
    // Continuous at the ends: no jump on a tween's first or last frame.
    EXPECT_NEAR(evaluateEase(e, 1e-4f), 0.0f, 0.01f);
    // A ten-thousandth of the time may change the value by at most 0.01, so a curve may be steep
    // at its ends, up to 100 times as steep as linear, but may not jump.
    EXPECT_NEAR(evaluateEase(e, 1 - 1e-4f), 1.0f, 0.01f);
  }
}

TEST(Easing, ShapesInBetween) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the curves' formulas. InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375,
  // OutSine at 1/3 is the sine of 30 degrees, and OutBounce at 1/2.75 is the moment of its first
  // landing, 7.5625 / 2.75^2 = 1.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1 / 3.0f, 0.5f},   {Ease::OutBounce, 1 / 2.75f, 1.0f},  {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(toString(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f);
  }
  // Between the ends a curve may leave the range 0 to 1, so code that uses the eased value must
  // not rely on that range.
  EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0.0f) << "backs up first";
  EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
  EXPECT_GT(evaluateEase(Ease::OutElastic, 0.1f), 1.0f) << "rings past the end";
}

TEST_F(TweenTest, CompletionRunsInALaterFrameThanTheStartEvenAtZeroDuration) {
  struct Case {
    const char* where;
    float seconds;
  };
  // 0.01 s is shorter than one frame of 1/60 s, so like the zero durations it could end within its
  // first step. The last row starts the tween from another tween's completion.
  for (Case c : {Case{"update", 0}, Case{"update", 0.01f}, Case{"lateUpdate", 0}, Case{"between frames", 0},
                 Case{"completion", 0}}) {
    SCOPED_TRACE(std::string(c.where) + " " + std::to_string(c.seconds));
    int64_t startedIn = -1, completedIn = -1;
    // Captures this row's locals by reference, so the tween has to complete before the row ends;
    // the frames run below see to that.
    auto start = [&] {
      startedIn = frame();
      runner.moveX(node, 3, c.seconds).onComplete([&] { completedIn = frame(); });
    };
    auto& hook = item.addComponent<Hook>();
    std::string where = c.where;
    if (where == "update") hook.onUpdate = start;
    else if (where == "lateUpdate") hook.onLateUpdate = start;
    else if (where == "between frames") start();
    else hook.onUpdate = [&] { runner.moveY(node, 1, 0).onComplete(start); };
    // Four frames leave room for the longest row, where one tween must start and complete before
    // the measured one can start.
    frames(4);
    ASSERT_GE(startedIn, 0);
    EXPECT_GT(completedIn, startedIn);
    EXPECT_EQ(node.position().x, 3.0f);
    // The hook and the position are reset so that the next row cannot pass on the x = 3 left by
    // this one.
    world.destroy(hook);
    node.setPosition({});
  }
}

TEST_F(TweenTest, MoveEasesOutByDefaultAndLandsExactlyOnTime) {
  node.setPosition({1, 1, 0});
  bool done = false;
  runner.move(node, {3.7f, -2.1f, 0.3f}, 0.25f).onComplete([&] { done = true; });
  frames(7);
  // 7.5 frames is half the time; out-quad has covered 3/4 of the way by then.
  world.frame(kFrame / 2);
  // Three quarters of the way is x = 1 + 2.7 * 0.75 = 3.025 and y = 1 - 3.1 * 0.75 = -1.325.
  expectNear(node.position(), Vec3::lerp({1, 1, 0}, {3.7f, -2.1f, 0.3f}, 0.75f), 1e-3f);
  world.frame(kFrame / 2);
  frames(7);  // 15 frames of 1/60 s: 0.25 s, however the float sum rounds
  EXPECT_TRUE(done);
  EXPECT_EQ(node.position(), (Vec3{3.7f, -2.1f, 0.3f}));
  EXPECT_FALSE(runner.isTweening(node));
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
  auto& parent = world.createObject("Parent");
  parent.node().setPosition({10, 0, 0});
  node.setParent(&parent.node());
  // Three tweens run on one node at the same time. If any of them wrote the whole position, it
  // would undo the progress of the others.
  runner.moveX(node, 2, 0.5f).ease(Ease::Linear);
  runner.moveY(node, 4, 0.5f).ease(Ease::Linear);
  runner.moveLocalZ(node, -1, 0.5f);
  runFor(0.5f);
  expectNear(node.position(), {2, 4, -1});
  // moveX aims at world x = 2, and with the parent at x = 10 that is a local x of 2 - 10 = -8.
  EXPECT_EQ(node.localPosition().x, -8.0f) << "world axis under a moved parent";
}

TEST_F(TweenTest, RotationTakesTheShorterWay) {
  // 350° to 10° about z: through 0°, never through 180°.
  node.setEulerAngles({0, 0, 350});
  // The shorter way is 20 degrees in 60 frames, a third of a degree per frame; the check in the
  // loop allows only angles on that arc, with 0.01 of slack.
  runner.rotate(node, Vec3{0, 0, 10}, 1).ease(Ease::Linear);
  for (int i = 0; i < 60; ++i) {
    world.frame(kFrame);
    float z = node.eulerAngles().z;
    EXPECT_TRUE(z >= 349.99f || z <= 10.01f) << "frame " << i << " at " << z;
  }
  EXPECT_NEAR(node.eulerAngles().z, 10, 1e-3f);
  // Local rotation under a turned parent, the other way across 0.
  auto& parent = world.createObject("Parent");
  parent.node().setEulerAngles({0, 0, 90});
  node.setParent(&parent.node(), false);
  node.setLocalEulerAngles({0, 0, 20});
  runner.rotateLocal(node, Vec3{0, 0, 340}, 0.5f).ease(Ease::Linear);
  runFor(0.25f);
  // From 20 to 340 degrees the shorter way is 40 degrees down through 0, so at half the time the
  // local rotation is close to identity.
  EXPECT_NEAR(Quat::angle(node.localRotation(), Quat::identity()), 0, 0.5f);
  runFor(0.25f);
  EXPECT_NEAR(node.localEulerAngles().z, 340, 1e-3f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  int starts = 0;
  float xAtStart = -1;
  runner.moveX(node, 10, 1).ease(Ease::Linear).delay(0.5f).onStart([&] {
    ++starts;
    xAtStart = node.position().x;
  });
  runFor(0.25f);
  node.setPosition({4, 0, 0});  // moved by something else during the delay
  // 15 and 12 frames make 0.45 s, still inside the delay of 0.5 s. The 3 frames run after the next
  // checks complete it.
  runFor(0.2f);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(node.position().x, 4.0f);
  runFor(0.05f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(xAtStart, 4.0f);
  runFor(0.5f);
  // The start value is the 4 set during the delay: 4 + (10 - 4) / 2 = 7. Had x been read when the
  // tween was created, this would be 5.
  EXPECT_NEAR(node.position().x, 7, 1e-3f) << "halfway from where it stood when it started";
  runFor(0.5f);
  EXPECT_EQ(node.position().x, 10.0f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, TimeScaleZeroStandsStill) {
  bool done = false;
  runner.scale(node, {2, 2, 2}, 0.5f).onComplete([&] { done = true; });
  // A delayed tween of no duration shows that the delay stands still too, not only the motion.
  runner.moveX(node, 1, 0).delay(0.1f);
  world.time().timeScale = 0;
  runFor(2);
  EXPECT_EQ(node.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(node.position().x, 0.0f);
  EXPECT_FALSE(done);
  world.time().timeScale = 1;
  runFor(0.5f);
  EXPECT_TRUE(done);
  EXPECT_EQ(node.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(node.position().x, 1.0f);
}

TEST_F(TweenTest, PausedTweenNeverCompletesUntilResumed) {
  auto& other = world.createObject("Other");
  int completions = 0;
  runner.moveX(node, 5, 0.2f).onComplete([&] { ++completions; });
  runner.moveX(other.node(), 5, 0.2f);
  frames(3);
  runner.pauseAll(node);
  float pausedAt = node.position().x;
  // Five times the tween's whole duration, so time that leaked through the pause would bring it to
  // its end.
  runFor(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(node.position().x, pausedAt);
  // A paused tween still counts as tweening, so isTweening() does not tell whether a node is
  // moving at the moment.
  EXPECT_TRUE(runner.isTweening(node));
  EXPECT_EQ(other.node().position().x, 5.0f) << "other nodes go on";
  runner.resumeAll(node);
  // 0.05 s had run before the pause, so 0.2 s is more than the 0.15 s that is left.
  runFor(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(node.position().x, 5.0f);
}

TEST_F(TweenTest, CompletionMayKillAndRestartTweensOfItsOwnNode) {
  auto& other = world.createObject("Other");
  std::vector<std::string> calls;
  runner.moveX(other.node(), 9, 0.5f).onComplete([&] { calls.push_back("other done"); });
  runner.moveX(node, 1, 0.1f).onComplete([&] {
    calls.push_back("first done");
    // The finishing tween has already put x at 1, so killing it here takes nothing back; the final
    // position below shows it.
    runner.kill(node);  // the tween that is finishing
    runner.killAll();
    // Started after both kills, so it has to survive them although the first completion is still
    // running.
    runner.moveY(node, 2, 0.1f).onComplete([&] {
      calls.push_back("second done");
      runner.kill(node);
    });
    calls.push_back(runner.isTweening(node) ? "tweening" : "idle");
  });
  runFor(1);
  // "tweening" comes before "second done" because the new tween counts from the moment it is made,
  // not from its first frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"first done", "tweening", "second done"}));
  EXPECT_EQ(node.position(), (Vec3{1, 2, 0}));
  EXPECT_LT(other.node().position().x, 9.0f) << "killed mid-way by the first completion";
  EXPECT_EQ(runner.activeCount(), 0u);
}

// A motion cut short leaves its node somewhere on the way: the node reads as interrupted until a
// later tween on it comes to its end (a door's swing taken over by the next one).
TEST_F(TweenTest, AKilledTweenLeavesItsNodeInterruptedUntilOneOnItCompletes) {
  // The predicate picks the objects that are asked about; this one accepts them all.
  auto everything = [](const SceneObject&) { return true; };
  runner.moveX(node, 5, 0.5f);
  frames(3);
  EXPECT_FALSE(runner.anyInterrupted(everything));
  runner.killAll();
  EXPECT_TRUE(runner.anyInterrupted(everything));
  EXPECT_FALSE(runner.anyInterrupted([&](const SceneObject& o) { return &o != &item; })) << "only its own node";
  runner.moveX(node, 5, 0.1f);
  // Three frames are 0.05 s, half of the new tween: merely starting a tween does not clear the
  // mark.
  runFor(0.05f);
  EXPECT_TRUE(runner.anyInterrupted(everything)) << "until the new one is done";
  runFor(0.2f);
  EXPECT_FALSE(runner.anyInterrupted(everything));
}

// finish() brings tweens to their end at once, delays, actions and the tweens those start
// included, and leaves others alone.
TEST_F(TweenTest, FinishBringsTweensAndTheirChainsToTheirEndAtOnce) {
  auto& other = world.createObject("Other");
  std::vector<std::string> calls;
  runner.moveX(node, 4, 1).delay(0.5f).onStart([&] { calls.push_back("start"); }).onComplete([&] {
    calls.push_back("first done");
    runner.moveY(node, 3, 1).onComplete([&] { calls.push_back("chain done"); });
  });
  runner.moveX(other.node(), 9, 1);
  // No frame is stepped in this test, so all the calls and positions checked below come from
  // within finish() itself.
  runner.finish([&](const SceneObject& o) { return &o == &item; });
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "first done", "chain done"}));
  EXPECT_EQ(node.position(), (Vec3{4, 3, 0}));
  EXPECT_TRUE(runner.isTweening(other.node())) << "what does not count goes on as it was";
  // A tween brought to its end this way counts as completed, unlike a killed one, so it leaves no
  // interrupted mark.
  EXPECT_FALSE(runner.anyInterrupted([](const SceneObject&) { return true; }));
}

TEST_F(TweenTest, DestroyedNodeEndsItsTweensSilently) {
  bool done = false;
  runner.move(node, {5, 5, 0}, 0.5f).onComplete([&] { done = true; });
  frames(3);
  world.destroy(item);
  // The node may still be read here because destroying takes effect at the end of a frame. After
  // the next run item and node refer to a freed object and must not be used.
  EXPECT_FALSE(runner.isTweening(node));
  runFor(1);  // the node is freed at the end of the first of these frames
  EXPECT_FALSE(done);
  EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TweenTest, ThrowingActionIsLoggedWithItsOwnerAndOthersGoOn) {
  auto& owner = item.addComponent<Hook>();
  bool otherDone = false;
  // The owner gives the log line its object path and class name. The second tween has no owner, so
  // only its message text is looked for.
  runner.moveX(node, 1, 0.1f).owner(&owner).onComplete([] { throw SetupError("missing sprite"); });
  runner.moveY(node, 1, 0.1f).onStart([] { throw SetupError("missing clip"); }).onComplete([&] { otherDone = true; });
  runFor(0.2f);
  EXPECT_EQ(errorsContaining("/Item in Hook.tween complete: missing sprite"), 1);
  EXPECT_EQ(errorsContaining("missing clip"), 1);
  EXPECT_TRUE(otherDone) << "a throwing start action does not stop the motion";
  EXPECT_EQ(node.position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, DestroyedOwnerSilencesActionsButTheNodeStillArrives) {
  auto& panel = world.createObject("Panel");
  auto& owner = panel.addComponent<Hook>();
  bool ran = false;
  runner.moveX(node, 2, 0.2f).owner(&owner).onComplete([&] { ran = true; });
  // The owner sits on another object than the moved node, so its actions can be dropped while the
  // motion itself goes on.
  world.destroy(panel);
  runFor(0.3f);
  EXPECT_FALSE(ran);
  EXPECT_EQ(node.position().x, 2.0f);
}

TEST_F(TweenTest, HandleSettersAfterTheEndAndKillByIdAreHarmless) {
  Tween t = runner.moveX(node, 1, 0);
  Tween k = runner.moveY(node, 1, 1);
  // The first kill finds the tween and the second does not. No frame has run yet, so y stays 0 in
  // the final position.
  EXPECT_TRUE(runner.kill(k.id()));
  EXPECT_FALSE(runner.kill(k.id()));
  frames(1);
  EXPECT_FALSE(t.active());
  // The handle outlives its tween: these setters must change nothing, and FAIL() would report the
  // action if it were still attached and run.
  t.ease(Ease::InBack).delay(3).onComplete([] { FAIL(); });
  frames(2);
  EXPECT_EQ(node.position(), (Vec3{1, 0, 0}));
}

// Compares addresses: tweens() has to return this world's own runner, not another one.
TEST_F(TweenTest, FreeFunctionReachesTheCurrentWorld) { EXPECT_EQ(&tweens(), &runner); }

}  // namespace
