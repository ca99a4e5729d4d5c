// Timed sequences: first run, leftover time, clocks, ownership and guarded steps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/motion/motion_pending.h"
#include "platform/motion/sequence.h"

using namespace playrooms;
using namespace motion_test;

namespace {

using Calls = std::vector<std::string>;

// Gives the sequences a component to belong to, and lets a test run code in the middle of a frame.
class Owner : public Behaviour {
 public:
  std::function<void()> onUpdate;
  void update() override {
    // The hook is emptied before it is called, so it runs once and may set a new one for the next
    // update.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameProbe {
  // Not owned; the flag must outlive the coroutine frame, which may be freed as late as the
  // world's teardown.
  bool* destroyed;
  ~FrameProbe() { *destroyed = true; }
};

// "begin" is recorded by the first run, inside startSequence; "end" follows after `count` waits in
// a row.
Sequence waitsThenRecords(Calls& calls, float seconds, int count) {
  calls.push_back("begin");
  for (int i = 0; i < count; ++i) co_await wait(seconds);
  calls.push_back("end");
}

Sequence realtimeThenRecords(Calls& calls, float seconds) {
  co_await waitRealtime(seconds);
  calls.push_back("real");
}

// The first step happens at the start, before any frame, so n frames give n + 1 steps. `atStep` is
// taken by value so that the coroutine frame holds its own copy between steps.
Sequence stepsEachFrame(int& steps, bool& destroyed, std::function<void(int)> atStep = nullptr) {
  FrameProbe probe{&destroyed};
  for (;;) {
    ++steps;
    if (atStep) atStep(steps);
    co_await nextFrame();
  }
}

// With `frames` at 0 it throws during its first run, while startSequence is still on the stack.
Sequence throwsAfter(int frames, Calls& calls) {
  calls.push_back("before");
  for (int i = 0; i < frames; ++i) co_await nextFrame();
  throw SetupError("no target set");
}

// A door under a room; the door's Owner runs the sequences.
struct DoorScene {
  // Declared before the world: frames still suspended at teardown write to them as they go.
  Calls calls;
  int steps = 0;
  bool destroyed = false;
  World world;
  // Members are initialized in declaration order, so the world has to come before these
  // references, and the parent before the object placed under it.
  SceneObject& parent = world.createObject("Room");
  SceneObject& object = world.createObject("Door", &parent.node());
  Owner& owner = object.addComponent<Owner>();
  SequenceRunner& runner = world.system<SequenceRunner>();
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  // Adding 0.5 rounds to the nearest frame count, so a quotient just below a whole number does not
  // lose a frame.
  void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

struct SequenceTest : testing::Test, DoorScene {
  void SetUp() override { Log::clear(); }
};

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWaitWhoseTimeStartsNextFrame) {
  owner.onUpdate = [&] {
    // Started during frame 1, so the wait of three frames covers frames 2 to 4.
    startSequence(owner, waitsThenRecords(calls, 3 * kFrame, 1));
    EXPECT_EQ(calls, Calls{"begin"}) << "synchronous up to the first co_await";
  };
  frames(3);  // the frame of the start does not count toward the wait
  EXPECT_EQ(calls, Calls{"begin"});
  frames(1);
  EXPECT_EQ(calls, (Calls{"begin", "end"}));
  EXPECT_EQ(runner.runningCount(), 0u);
}

TEST_F(SequenceTest, LeftoverTimeMakesTenShortWaitsTakeOneSecondAtAnyFrameRate) {
  for (float dt : {1 / 60.0f, 1 / 30.0f, 0.07f, 0.25f, 0.5f}) {
    SCOPED_TRACE("dt " + std::to_string(dt));
    calls.clear();
    startSequence(owner, waitsThenRecords(calls, 0.1f, 10));
    // Rounded up to whole frames: 0.07 s needs 15 (14.29) and 0.5 s needs 2, with five waits
    // ending in each. The small subtraction keeps a quotient a hair above a whole number, such as
    // 60, from rounding up to the next.
    int expected = static_cast<int>(std::ceil(1.0f / dt - 1e-3f));
    int n = 0;
    // "begin" and "end" make two entries; the cap stops a sequence that never ends from hanging
    // the test.
    while (calls.size() < 2 && n < 1000) {
      world.frame(dt);
      ++n;
    }
    EXPECT_EQ(n, expected);
  }
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameWaitsButNotRealtimeOrFrames) {
  startSequence(owner, waitsThenRecords(calls, 0.5f, 1));
  startSequence(owner, realtimeThenRecords(calls, 0.5f));
  startSequence(owner, stepsEachFrame(steps, destroyed));
  world.time().timeScale = 0;
  runFor(1);
  EXPECT_EQ(calls, (Calls{"begin", "real"}));
  // One step at the start plus one in each of the 60 frozen frames.
  EXPECT_EQ(steps, 61);
  world.time().timeScale = 1;
  runFor(0.5f);
  EXPECT_EQ(calls, (Calls{"begin", "real", "end"}));
}

TEST_F(SequenceTest, WaitUntilTestsAtOnceThenEveryFrame) {
  bool open = false;
  int tests = 0;
  auto seq = [](bool& open, int& tests, Calls& calls) -> Sequence {
    // The comma operator counts the test first and then returns `open`.
    co_await waitUntil([&] { return ++tests, open; });
    calls.push_back("opened");
  };
  startSequence(owner, seq(open, tests, calls));
  EXPECT_EQ(tests, 1);
  world.time().timeScale = 0;
  frames(3);
  // One test at the start and one in each of three frames, although game time stands still.
  EXPECT_EQ(tests, 4);
  open = true;
  frames(1);
  EXPECT_EQ(calls, Calls{"opened"});
  frames(2);
  // The fifth test found the door open; the two frames after it add none, as the sequence is over.
  EXPECT_EQ(tests, 5);

  // A condition that deactivates its own object ends the sequence without freeing itself mid-call.
  startSequence(owner, seq(open = false, tests, calls));
  frames(1);
  auto hide = [](SceneObject& o) -> Sequence {
    co_await waitUntil([&o, n = 0]() mutable {
      // n is 1 at the start and 2 in the first frame, so the object is deactivated from inside the
      // runner's own step.
      if (++n == 2) o.setActive(false);
      return n > 5;  // reads its own capture after the deactivation
    });
  };
  startSequence(owner, hide(object));
  frames(1);
  EXPECT_FALSE(object.activeInHierarchy());
  // The sequence still waiting for `open` belongs to the same object, so it has ended too.
  EXPECT_EQ(runner.runningCount(), 0u);
}

TEST_F(SequenceTest, ZeroWaitInALoopYieldsOncePerFrame) {
  int laps = 0;
  auto seq = [](int& laps) -> Sequence {
    for (;;) {
      ++laps;
      co_await wait(0);
    }
  };
  startSequence(owner, seq(laps));
  frames(5, 0.5f);  // big frames carry plenty of surplus; a zero wait must not spin on it
  // One lap at the start and one per frame, whatever the frame length.
  EXPECT_EQ(laps, 6);
}

TEST_F(SequenceTest, EndsWithItsOwnerAndFreesItsFrame) {
  struct Case {
    const char* name;
    std::function<void(DoorScene&, SequenceHandle&)> end;
    bool fromInside;  // ended by the sequence's own step
  };
  const Case cases[] = {
      {"deactivate object", [](DoorScene& t, SequenceHandle&) { t.object.setActive(false); }, false},
      {"deactivate parent", [](DoorScene& t, SequenceHandle&) { t.parent.setActive(false); }, false},
      {"destroy object", [](DoorScene& t, SequenceHandle&) { t.world.destroy(t.object); }, false},
      {"destroy owner", [](DoorScene& t, SequenceHandle&) { t.world.destroy(t.owner); }, false},
      {"stopSequences", [](DoorScene& t, SequenceHandle&) { stopSequences(t.owner); }, false},
      {"stopAllSequences", [](DoorScene& t, SequenceHandle&) { stopAllSequences(t.object); }, false},
      {"handle", [](DoorScene&, SequenceHandle& h) { h.stop(); }, false},
      {"own step deactivates", [](DoorScene& t, SequenceHandle&) { t.object.setActive(false); }, true},
      {"own step destroys", [](DoorScene& t, SequenceHandle&) { t.world.destroy(t.object); }, true},
      {"own step stops", [](DoorScene& t, SequenceHandle&) { stopSequences(t.owner); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case: some cases destroy the owner.
    auto t = std::make_unique<DoorScene>();
    int& steps = t->steps;
    bool& destroyed = t->destroyed;
    SequenceHandle handle;
    std::function<void(int)> atStep;
    // The third step falls in the second frame, by which time `handle` has been assigned. The hook
    // captures it by reference, as the start below still has to fill it in.
    if (c.fromInside) atStep = [&](int n) { if (n == 3) c.end(*t, handle); };
    handle = startSequence(t->owner, stepsEachFrame(steps, destroyed, atStep));
    t->frames(2);
    EXPECT_EQ(steps, 3);
    if (!c.fromInside) c.end(*t, handle);
    // Ended from outside, the suspended frame must be freed at once. A coroutine cannot be
    // destroyed while it is running, so one ended by its own step may be freed later, but within
    // the next three frames.
    EXPECT_TRUE(destroyed || c.fromInside);
    t->frames(3);
    EXPECT_EQ(steps, 3) << "no step after the end";
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(t->runner.runningCount(), 0u);
  }
}

TEST_F(SequenceTest, DisabledOwnerKeepsItsSequencesAndInactiveObjectStartsNone) {
  startSequence(owner, stepsEachFrame(steps, destroyed));
  owner.setEnabled(false);
  frames(2);
  EXPECT_EQ(steps, 3);

  object.setActive(false);
  int more = 0;
  bool moreDestroyed = false;
  SequenceHandle h = startSequence(owner, stepsEachFrame(more, moreDestroyed));
  // Not even the part before the first wait runs when the object is inactive.
  EXPECT_EQ(more, 0);
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(Log::lines().empty());
  EXPECT_NE(Log::lines().back().text.find("Sequence not started: /Room/Door"), std::string::npos);
  object.setActive(true);
  frames(2);
  EXPECT_EQ(more, 0) << "not resumed by reactivation";
}

TEST_F(SequenceTest, SetupErrorEndsOnlyThatSequenceAndIsLoggedWithItsOwner) {
  startSequence(owner, throwsAfter(0, calls));             // throws in its first run
  startSequence(owner, throwsAfter(2, calls));             // throws in a later step
  startSequence(owner, stepsEachFrame(steps, destroyed));  // steps after them, every frame
  // Only the first has failed so far: its error is caught and logged within startSequence instead
  // of reaching the caller.
  EXPECT_EQ(errorsContaining("/Room/Door in Owner.sequence: no target set"), 1);
  frames(4);
  EXPECT_EQ(errorsContaining("no target set"), 2);
  // One step at the start plus four frames; the second failure, in frame 2, came between them
  // without disturbing this sequence.
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(runner.runningCount(), 1u);
}

TEST_F(SequenceTest, SequenceMayStartAnotherThatStopsTheFirst) {
  // A separate component, so that stopping the first owner's sequences does not stop the second
  // one too.
  auto& other = object.addComponent<Owner>();
  auto second = [](Component& first, Calls& calls) -> Sequence {
    stopSequences(first);
    calls.push_back("second ran");
    co_await nextFrame();
    calls.push_back("second resumed");
  };
  startSequence(owner, stepsEachFrame(steps, destroyed, [&](int n) {
    // The first sequence is still inside its own step here, so it is stopped while it is on the
    // call stack.
    if (n == 2) startSequence(other, second(owner, calls));
  }));
  frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(calls, (Calls{"second ran", "second resumed"}));
}

TEST_F(SequenceTest, WorldTeardownFreesSuspendedFrames) {
  {
    // The inner scope destroys this world while the sequence is suspended in nextFrame; the flag
    // belongs to the fixture and can still be read afterwards.
    World other;
    auto& o = other.createObject("X");
    startSequence(o.addComponent<Owner>(), stepsEachFrame(steps, destroyed));
    other.frame(kFrame);
  }
  EXPECT_TRUE(destroyed);
}

}  // namespace

namespace {

// A room with a blinking star and a door that closes: idle once the door is shut, while the
// star's loop goes on.
TEST_F(SequenceTest, AnAmbientLoopRunsOnButLeavesTheRoomIdle) {
  startSequence(owner, stepsEachFrame(steps, destroyed)).markAmbient();
  startSequence(owner, waitsThenRecords(calls, 0.2f, 1));
  EXPECT_EQ(runner.runningCount(), 2u);
  // The ambient loop is left out of the pending count, though the runner still counts it as
  // running.
  EXPECT_EQ(pendingMotion(world).sequences, 1u) << "the closing door is still to come";
  runFor(0.3f);
  EXPECT_EQ(calls, (Calls{"begin", "end"}));
  EXPECT_TRUE(pendingMotion(world).idle());
  const int before = steps;
  frames(2);
  EXPECT_EQ(steps, before + 2) << "the ambient loop keeps running";
  EXPECT_EQ(runner.runningCount(), 1u);
}

}  // namespace
