// Delayed actions: timing on game time, lifetime against deactivation and destroy, cancelling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/core/type_registry.h"
#include "platform/motion/delayed_action.h"
#include "platform/motion/sequence.h"

using namespace playrooms;
using namespace motion_test;

namespace {

// The operations write to a list owned by the fixture, so `calls` must be set before one of them
// runs; makeScene does that.
class Splash : public Behaviour {
 public:
  std::vector<std::string>* calls = nullptr;
  void SplashOff() { calls->push_back("SplashOff@" + std::to_string(object().world().time().frameCount)); }
  void ads() {
    calls->push_back("ads");
    // The limit counts every entry in the shared list, not only those added here. From an empty
    // list the size becomes 1, 2 and 3, and the third call no longer re-arms.
    if (calls->size() < 3) invokeLater(*this, "ads", 0.1f);  // re-arms itself, as a retry would
  }
  void broken() { throw SetupError("missing button"); }
};

void registerSplashOnce() {
  // The registry is global while SetUp runs for every test, so the static's initializer keeps the
  // registration to once per process.
  static bool done = [] {
    TypeRegistry::global()
        .add<Splash>("Splash")
        .operation("SplashOff", &Splash::SplashOff)
        .operation("ads", &Splash::ads)
        .operation("broken", &Splash::broken);
    return true;
  }();
  (void)done;
}

struct DelayedActionTest : MotionTest {
  std::vector<std::string> calls;
  SceneObject* parent = nullptr;
  SceneObject* object = nullptr;
  Splash* splash = nullptr;
  void SetUp() override {
    MotionTest::SetUp();
    registerSplashOnce();
    makeScene();
  }
  // A fresh canvas with a splash under it, in the same world.
  void makeScene() {
    // Earlier scenes are not destroyed here; the fixture's pointers just move on to the new one.
    parent = &world.createObject("Canvas");
    object = &world.createObject("Splash", &parent->node());
    splash = &object->addComponent<Splash>();
    splash->calls = &calls;
  }
};

TEST_F(DelayedActionTest, NamedOperationRunsAfterItsGameTimeAndNeverInTheSameFrame) {
  invokeLater(*splash, "SplashOff", 0.5f);
  EXPECT_TRUE(isInvoking(*splash, "SplashOff"));
  EXPECT_FALSE(isInvoking(*splash, "ads"));
  // At 60 frames a second the 0.5 s delay is 30 frames, so 29 leave it one short.
  frames(29);
  EXPECT_TRUE(calls.empty());
  world.time().timeScale = 0;
  frames(100);
  EXPECT_TRUE(calls.empty()) << "frozen at time scale 0";
  world.time().timeScale = 1;
  frames(1);
  // Frames are counted even at time scale 0: 29 + 100 frozen + 1 = 130.
  EXPECT_EQ(calls, std::vector<std::string>{"SplashOff@130"});
  EXPECT_FALSE(isInvoking(*splash, "SplashOff"));

  // A zero delay asked for in the middle of a frame runs in the next one.
  calls.clear();
  invokeLater(*splash, 0.0f, [&] {
    calls.push_back("now@" + std::to_string(world.time().frameCount));
    // Asked for inside frame 131, so it has to wait for 132. The third frame run below shows that
    // neither action repeats.
    invokeLater(*splash, "SplashOff", 0);
  });
  frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"now@131", "SplashOff@132"}));
}

TEST_F(DelayedActionTest, SurvivesDeactivationButNotDestruction) {
  struct Case {
    const char* name;
    void (*act)(DelayedActionTest&);
    bool runs;
  };
  const Case cases[] = {
      {"deactivate object", [](DelayedActionTest& t) { t.object->setActive(false); }, true},
      {"deactivate parent", [](DelayedActionTest& t) { t.parent->setActive(false); }, true},
      {"disable component", [](DelayedActionTest& t) { t.splash->setEnabled(false); }, true},
      {"destroy component", [](DelayedActionTest& t) { t.world.destroy(*t.splash); }, false},
      {"destroy object", [](DelayedActionTest& t) { t.world.destroy(*t.object); }, false},
      {"destroy parent", [](DelayedActionTest& t) { t.world.destroy(*t.parent); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeScene();
    calls.clear();
    invokeLater(*splash, "SplashOff", 0.2f);
    // Three of the 12 frames of the 0.2 s delay pass first, so the action is still pending when
    // the case acts.
    frames(3);
    c.act(*this);
    runFor(0.5f);
    EXPECT_EQ(calls.size(), c.runs ? 1u : 0u);
  }
}

TEST_F(DelayedActionTest, CancelAndReschedulingFromInsideAnAction) {
  invokeLater(*splash, "SplashOff", 0.1f);
  invokeLater(*splash, "SplashOff", 0.2f);
  invokeLater(*splash, "ads", 0.1f);
  // Cancelling by name drops both pending SplashOff calls but leaves "ads" of the same component.
  cancelInvoke(*splash, "SplashOff");
  EXPECT_FALSE(isInvoking(*splash, "SplashOff"));
  EXPECT_TRUE(isInvoking(*splash));
  runFor(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"ads", "ads", "ads"}));

  InvokeId id = invokeLater(*splash, 0.1f, [&] { calls.push_back("lambda"); });
  invokeLater(*splash, 0.1f, [&] { cancelInvoke(*splash); });  // cancels everything after it too
  // Due in the same frame as the cancelling action above, so the cancel must also reach actions
  // whose time has already come.
  invokeLater(*splash, 0.1f, [&] { calls.push_back("cancelled by a sibling"); });
  EXPECT_TRUE(cancelInvoke(world, id));
  EXPECT_FALSE(cancelInvoke(world, id));
  runFor(0.5f);
  // Still the three "ads" entries: neither of the recording lambdas has run.
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(isInvoking(*splash));
}

TEST_F(DelayedActionTest, FailuresAreLoggedWithOwnerAndOperation) {
  bool laterRan = false;
  invokeLater(*splash, "broken", 0.1f);
  invokeLater(*splash, "Missing", 0.1f);
  invokeLater(*splash, 0.1f, [] { throw SetupError("no clip"); });
  invokeLater(*splash, 0.1f, [&] { laterRan = true; });
  runFor(0.2f);
  // A named operation is logged under its own name, a lambda under "invokeLater".
  EXPECT_EQ(errorsContaining("/Canvas/Splash in Splash.broken: missing button"), 1);
  EXPECT_EQ(errorsContaining("Splash.invokeLater: no clip"), 1);
  bool warned = false;
  for (const auto& line : Log::lines()) warned |= line.text.find("No operation \"Missing\"") != std::string::npos;
  EXPECT_TRUE(warned);
  // All four actions have the same delay, and this one was added last, so the failures before it
  // must not end the round.
  EXPECT_TRUE(laterRan);
}

TEST_F(DelayedActionTest, SequencesStepBeforeDelayedActionsWhicheverCameFirst) {
  invokeLater(*splash, 0.1f, [&] { calls.push_back("delayed"); });
  // The list is a parameter, not a capture: a coroutine frame keeps its parameters, but reaches
  // captures through the lambda object, which has to outlive it.
  auto seq = [](std::vector<std::string>& calls) -> Sequence {
    co_await wait(0.1f);
    calls.push_back("sequence");
  };
  startSequence(*splash, seq(calls));
  runFor(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"sequence", "delayed"}));
}

}  // namespace
