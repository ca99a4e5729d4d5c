// Trigger contacts at the fixed step: enter once, stay while overlapping, exit once.
#include <algorithm>

#include "physics_fixture.h"

namespace playrooms::testing_physics {
namespace {

// Records trigger events as text lines and compares each fixed step with the exact lines expected,
// order included. Handlers append here, and step() runs one frame and takes the list, leaving it
// empty for the next. Changes made between steps therefore show up in the following step's lines.
// The cases follow one contact through its life: how it starts, lasts and ends, and what happens
// when colliders change or vanish during it.
Names g_events;

// Records "self enter other" lines; optional hooks let a case act from inside a handler.
class ContactRecorder : public Behaviour {
 public:
  std::function<void(Collider&)> onEnter;
  void onTriggerEnter(Collider& other) override {
    record("enter", other);
    // Runs after the line is recorded, so the event is listed even when the hook destroys the
    // collider that received it.
    if (onEnter) onEnter(other);
  }
  void onTriggerStay(Collider& other) override { record("stay", other); }
  void onTriggerExit(Collider& other) override { record("exit", other); }

 private:
  void record(const char* what, Collider& other) {
    g_events.push_back(object().name + " " + what + " " + other.object().name);
  }
};

struct TriggerTest : PhysicsTest {
  void SetUp() override { g_events.clear(); }
  BoxCollider& trigger(const std::string& name, Vec2 at) {
    auto& b = box(name, at, {1, 1}, true);
    b.object().addComponent<ContactRecorder>();
    return b;
  }
  // One frame of exactly one fixed step.
  Names step() {
    world.frame(0.02f);
    return std::exchange(g_events, {});
  }
};

TEST_F(TriggerTest, StaticPairAndAMovedOneEnterStayAndExitOnce) {
  trigger("A", {0, 0});
  trigger("B", {0.5f, 0});
  auto& mover = trigger("C", {10, 0});

  EXPECT_EQ(step(), (Names{"A enter B", "B enter A"}));
  EXPECT_EQ(step(), (Names{"A stay B", "B stay A"}));

  // C now covers x -1.3 to -0.3, which meets A (-0.5 to 0.5) but not B (0 to 1).
  mover.object().node().setPosition({-0.8f, 0, 0});  // overlaps A only
  EXPECT_EQ(step(), (Names{"A stay B", "B stay A", "A enter C", "C enter A"}));
  EXPECT_EQ(step(), (Names{"A stay B", "B stay A", "A stay C", "C stay A"}));

  mover.object().node().setPosition({10, 0, 0});
  EXPECT_EQ(step(), (Names{"A stay B", "B stay A", "A exit C", "C exit A"}));
  EXPECT_EQ(step(), (Names{"A stay B", "B stay A"}));
}

TEST_F(TriggerTest, OneTriggerIsEnoughAndTwoSolidsNeverTouch) {
  auto& solid = box("solid", {0, 0});
  solid.object().addComponent<ContactRecorder>();
  auto& other = box("other-solid", {0.5f, 0});
  other.object().addComponent<ContactRecorder>();
  EXPECT_TRUE(step().empty());
  // The pair already overlaps and nothing moves, so changing the flag alone must start the contact
  // at the next step.
  other.setIsTrigger(true);
  EXPECT_EQ(step(), (Names{"solid enter other-solid", "other-solid enter solid"}));
}

TEST_F(TriggerTest, LeavingPhysicsMidContactEndsItOnce) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider&)> leave;
    Names expected;  // B's own object hears its exit only while it stays active
  };
  const Case cases[] = {
      {"collider destroyed", [&](BoxCollider& b) { world.destroy(b); }, {"A exit B", "B exit A"}},
      {"collider disabled", [](BoxCollider& b) { b.setEnabled(false); }, {"A exit B", "B exit A"}},
      {"object deactivated", [](BoxCollider& b) { b.object().setActive(false); }, {"A exit B"}},
      {"object destroyed", [&](BoxCollider& b) { world.destroy(b.object()); }, {"A exit B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& a = trigger("A", {0, 0}).object();
    auto& b = trigger("B", {0.5f, 0});
    // Tells the cleanup below whether B's object still exists, since one case destroys it.
    Ref<SceneObject> bObject(&b.object());
    step();
    c.leave(b);
    // 0.001 is less than the 0.02 step, so the exit has to wait for the next step. By then a
    // destroyed B has been flushed, yet A's handler still reads its name.
    world.frame(0.001f);  // the change lands in a frame with no step; destroys are flushed
    EXPECT_EQ(step(), c.expected);
    EXPECT_TRUE(step().empty());
    world.destroy(a);
    if (bObject) world.destroy(*bObject);
    // Lets the world drop this pair and throws away any exit lines, which would otherwise be taken
    // for the next case's events.
    step();
  }
}

TEST_F(TriggerTest, HandlersMayReplaceCollidersWhileEventsAreDispatched) {
  auto& a = trigger("A", {0, 0});
  trigger("B", {0.5f, 0});
  auto& recorder = *a.object().getComponent<ContactRecorder>();
  recorder.onEnter = [&](Collider&) {
    SceneObject& self = recorder.object();
    if (auto* old = self.getComponent<BoxCollider>()) world.destroy(*old);
    // With no sprite the new box is 1 x 1, and at x 0.2 it covers -0.3 to 0.7, so it overlaps B.
    // It counts as a new contact and not as the old one continued. It is also younger than B,
    // which is why B comes first in the later enter and stay lines.
    self.addComponent<BoxCollider>().setIsTrigger(true);
    self.node().setPosition({0.2f, 0, 0});
    recorder.onEnter = nullptr;
  };
  EXPECT_EQ(step(), (Names{"A enter B", "B enter A"}));
  // The old box left and the new one arrived: one exit, one enter, no double counting.
  EXPECT_EQ(step(), (Names{"A exit B", "B exit A", "B enter A", "A enter B"}));
  EXPECT_EQ(step(), (Names{"B stay A", "A stay B"}));
}

// Overrides no trigger moment (as a sprite or a plain behaviour).
class Deaf : public Behaviour {};
// Overrides the enter moment only.
class EnterOnly : public Behaviour {
 public:
  void onTriggerEnter(Collider& other) override { g_events.push_back(object().name + " enter " + other.object().name); }
};

TEST_F(TriggerTest, ATypeIsCalledOnlyForTheMomentsItOverrides) {
  static_assert(momentsOf<Deaf>().triggers == 0);
  static_assert(momentsOf<EnterOnly>().triggers == Component::kHearsEnter);
  static_assert(momentsOf<ContactRecorder>().triggers ==
                (Component::kHearsEnter | Component::kHearsStay | Component::kHearsExit));

  auto& a = box("A", {0, 0}, {1, 1}, true);
  a.object().addComponent<Deaf>();
  auto& b = box("B", {0.5f, 0}, {1, 1}, true);
  b.object().addComponent<EnterOnly>();
  EXPECT_EQ(step(), (Names{"B enter A"}));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(step().empty());
  EXPECT_EQ(phys.triggerCounts().calls, 1u) << "only B's enter was delivered";
  EXPECT_EQ(phys.triggerCounts().stays, 0u) << "a pair nobody hears stay in sends none";

  // A stay listener joining later hears the pair from the next step; once it goes, the pair is
  // quiet again.
  auto& recorder = a.object().addComponent<ContactRecorder>();
  EXPECT_EQ(step(), (Names{"A stay B"}));
  EXPECT_EQ(step(), (Names{"A stay B"}));
  world.destroy(recorder);
  EXPECT_TRUE(step().empty());
  uint64_t stays = phys.triggerCounts().stays;
  EXPECT_TRUE(step().empty());
  EXPECT_EQ(phys.triggerCounts().stays, stays);
}

TEST_F(TriggerTest, ContactsFollowWhatMovedAndWhatCameBack) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& parent, BoxCollider& child)> change;
    Names expected;
  };
  const Case cases[] = {
      {"parent moves the child's shape onto A", [](SceneObject& p, BoxCollider&) { p.node().setPosition({-5, 0, 0}); },
       {"A enter C", "C enter A"}},
      {"switched off and on between steps",
       [](SceneObject&, BoxCollider& c) {
         // Both switches happen before a step runs. Contacts are compared at steps, so the pair
         // reads as unbroken and gives neither exit nor enter.
         c.setEnabled(false);
         c.setEnabled(true);
       },
       {"A stay C", "C stay A"}},
      {"reshaped away from A", [](SceneObject&, BoxCollider& c) { c.setSize({0.1f, 0.1f}); }, {"A exit C", "C exit A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& a = trigger("A", {0, 0}).object();
    auto& parent = world.createObject("P");
    // The start depends on the case name. The "parent" case begins with the child at x 5, clear of
    // A, and moves it to 0. The others begin at -4.2 + 5 = 0.8, where the 1.2 wide box reaches
    // down to 0.2 and overlaps A. Shrunk to 0.1 it starts at 0.75, past A's edge at 0.5.
    parent.node().setPosition({std::string(c.name).starts_with("parent") ? 0.0f : -4.2f, 0, 0});
    auto& child = world.createObject("C", &parent.node());
    child.node().setLocalPosition({5, 0, 0});
    auto& shape = child.addComponent<BoxCollider>();
    shape.setSize({1.2f, 1.2f});
    shape.setIsTrigger(true);
    child.addComponent<ContactRecorder>();
    step();
    // The second step uses up the enter, so an overlapping pair is already at stay when the change
    // comes.
    step();
    c.change(parent, shape);
    EXPECT_EQ(step(), c.expected);
    world.destroy(a);
    world.destroy(parent);
    step();
  }
}

TEST_F(TriggerTest, ACrowdArrivingLosesOneBeforeItsFirstStep) {
  // Hundreds of new shapes are synced in space order; one destroyed and freed before the first
  // step must not be read then.
  for (int i = 0; i < 300; ++i) trigger("T" + std::to_string(i), {static_cast<float>(i % 20), static_cast<float>(i / 20)});
  SceneObject& gone = *world.findByPath("/T7");
  world.destroy(gone);
  world.frame(0.001f);  // no step: the end of the frame frees it
  std::vector<std::string> events = step();
  EXPECT_EQ(std::count(events.begin(), events.end(), "T8 enter T7"), 0);
  EXPECT_FALSE(events.empty());
}

TEST_F(TriggerTest, TimeScaleZeroRunsNoSteps) {
  trigger("A", {0, 0});
  trigger("B", {0.5f, 0});
  world.time().timeScale = 0;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(step().empty());
  world.time().timeScale = 1;
  // Only the enter lines appear, so the paused frames left no time to catch up on. Had they done
  // so, stay lines would follow in the same frame.
  EXPECT_EQ(step(), (Names{"A enter B", "B enter A"}));
}

}  // namespace
}  // namespace playrooms::testing_physics
