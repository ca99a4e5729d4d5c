// Lifecycle order, recorded and compared as one list per case.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace playrooms;

namespace {

// Recorder components append "label.hook" to this one list, and the cases compare it with the
// exact calls expected after each step. Reading it through take() also empties it, so a comparison
// covers just the calls since the previous one. Objects built between beginLoad and endLoad have
// their labels before they wake, which lets those cases check awake and onEnable by name.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
 public:
  std::string label;
  void awake() override { g_calls.push_back(label + ".awake"); }
  void onEnable() override { g_calls.push_back(label + ".onEnable"); }
  void start() override { g_calls.push_back(label + ".start"); }
  void update() override { g_calls.push_back(label + ".update"); }
  void lateUpdate() override { g_calls.push_back(label + ".lateUpdate"); }
  void onDisable() override { g_calls.push_back(label + ".onDisable"); }
  void onDestroy() override { g_calls.push_back(label + ".onDestroy"); }
};

// The label is set after addComponent returns, so hooks that run inside it are recorded with an
// empty label, as ".awake". Cases that add outside a load discard those entries first.
Recorder& addRecorder(SceneObject& o, const std::string& label) {
  auto& r = o.addComponent<Recorder>();
  r.label = label;
  return r;
}

struct LifecycleTest : testing::Test {
  World world;
  // The list is global and outlives a case, so anything left by the one before is dropped here.
  void SetUp() override { g_calls.clear(); }
  std::vector<std::string> take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, FrameOrderStartsBeforeFirstUpdateOnly) {
  auto& a = world.createObject("A");
  // awake and onEnable of a directly added component run inside addComponent, before the label is set.
  addRecorder(a, "a");
  g_calls.clear();
  world.frame(1 / 60.0f);
  EXPECT_EQ(take(), (Calls{"a.start", "a.update", "a.lateUpdate"}));
  world.frame(1 / 60.0f);
  EXPECT_EQ(take(), (Calls{"a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, LoadingDefersAwakeUntilTheWholeSceneExists) {
  world.beginLoad();
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent.node());
  addRecorder(parent, "p");
  addRecorder(child, "c");
  EXPECT_TRUE(take().empty());
  world.endLoad();
  // An object gets both awake and onEnable before its child wakes, so a parent's onEnable cannot
  // count on the child's awake having run.
  EXPECT_EQ(take(), (Calls{"p.awake", "p.onEnable", "c.awake", "c.onEnable"}));
}

TEST_F(LifecycleTest, DeactivationGoesChildrenFirstAndActivationParentsFirst) {
  world.beginLoad();
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent.node());
  addRecorder(parent, "p");
  addRecorder(child, "c");
  world.endLoad();
  take();
  parent.setActive(false);
  EXPECT_EQ(take(), (Calls{"c.onDisable", "p.onDisable"}));
  // The child's own flag stays true while its parent is off, which is why turning the parent on
  // again brings the child back without touching it.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  world.frame(0.016f);
  EXPECT_TRUE(take().empty()) << "inactive objects get no frame calls";
  parent.setActive(true);
  EXPECT_EQ(take(), (Calls{"p.onEnable", "c.onEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  world.beginLoad();
  auto& o = world.createObject("O");
  // Switched off before the load ends, so endLoad passes it over and awake waits for the first
  // activation.
  o.setActive(false);
  addRecorder(o, "o");
  world.endLoad();
  EXPECT_TRUE(take().empty());
  o.setActive(true);
  EXPECT_EQ(take(), (Calls{"o.awake", "o.onEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndChildrenGoFirst) {
  world.beginLoad();
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent.node());
  addRecorder(parent, "p");
  addRecorder(child, "c");
  world.endLoad();
  world.frame(0.016f);
  take();
  Ref<SceneObject> keep(&child);
  world.destroy(parent);
  // The hooks run inside destroy(), before the next frame, and the child gets both of its calls
  // before the parent gets either.
  EXPECT_EQ(take(), (Calls{"c.onDisable", "c.onDestroy", "p.onDisable", "p.onDestroy"}));
  EXPECT_TRUE(keep.empty()) << "a destroyed object reads as empty at once";
  EXPECT_EQ(world.findByPath("/P"), nullptr);
  world.frame(0.016f);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(world.rootObjects().empty());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsAwake) {
  auto& o = world.createObject("O");
  auto& r = addRecorder(o, "r");
  take();
  r.setEnabled(false);
  EXPECT_EQ(take(), (Calls{"r.onDisable"}));
  world.frame(0.016f);
  EXPECT_TRUE(take().empty());
  r.setEnabled(true);
  world.frame(0.016f);
  // The component was disabled before its first frame, so start is still owed and comes in the
  // first frame after it is enabled. Awake is not repeated.
  EXPECT_EQ(take(), (Calls{"r.onEnable", "r.start", "r.update", "r.lateUpdate"}));
}

class Thrower : public Behaviour {
 public:
  // Going through an empty Ref raises the error inside a hook, where the frame has to catch it.
  void update() override {
    Ref<SceneObject> missing;
    missing->setActive(false);
  }
};

TEST_F(LifecycleTest, SetupErrorIsLoggedAndTheNextHandlerStillRuns) {
  Log::clear();
  auto& bad = world.createObject("Bad");
  bad.addComponent<Thrower>();
  auto& good = world.createObject("Good");
  addRecorder(good, "good");
  take();
  world.frame(0.016f);
  // Had the error escaped from frame(), good.lateUpdate could not have been recorded.
  EXPECT_EQ(take(), (Calls{"good.start", "good.update", "good.lateUpdate"}));
  ASSERT_FALSE(Log::lines().empty());
  const std::string& line = Log::lines().back().text;
  // The log line must lead back to the culprit, so it has to hold both the object's path and the
  // class and hook that failed.
  EXPECT_NE(line.find("/Bad"), std::string::npos) << line;
  EXPECT_NE(line.find("Thrower.update"), std::string::npos) << line;
}

}  // namespace
