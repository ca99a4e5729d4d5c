// AnimPlayer: events, states, idle clip, track kinds, rebinding, freezing.
#include <gtest/gtest.h>

#include "platform/anim/anim_player.h"
#include "platform/anim/anim_types.h"
#include "platform/core/log.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

using namespace playrooms;

namespace {

// Steps a World through fixed frames and checks what an AnimPlayer did. Tests assign clips parsed
// from inline JSON to clipList, then call world.frame. The player samples tracks onto nodes and
// calls event operations by registered name on the object's components. EventProbe records those
// calls in g_calls, a list shared by every world in the file, which SetUp empties along with the
// log. Results are read from g_calls, Log lines, the player's state and time, and the animated
// nodes. registerTypes has to run before a component's operations can be found by name, so SetUp
// calls it first.
struct Call {
  std::string operation;
  OperationArg arg;
  double time;
};
// Lives outside the probes, so records survive when a probe's object is destroyed. The price is
// that a test building several worlds must clear it between cases.
std::vector<Call> g_calls;

// A behaviour whose operations animation events call.
class EventProbe : public Behaviour {
 public:
  std::string switchTo;
  // The world time at the call tells a test which frame fired the event. Only Hit and Say record
  // it; the other operations store 0.
  void hit(float v) { g_calls.push_back({"Hit", v, object().world().time().time}); }
  void say(const std::string& s) { g_calls.push_back({"Say", s, object().world().time().time}); }
  void fail() {
    // Recorded before the throw, so count("Fail") still sees a call that never returned normally.
    g_calls.push_back({"Fail", {}, 0});
    throw SetupError("probe failed on purpose");
  }
  void switchState() {
    g_calls.push_back({"Switch", {}, 0});
    // Needs an AnimPlayer on the same object. Called from an event, this re-enters the player
    // while it is still working through that step's events.
    object().getComponent<AnimPlayer>()->play(switchTo);
  }
  void destroyMe() {
    // Recorded first, while the probe still certainly exists; after the destroy no member of it
    // may be touched.
    g_calls.push_back({"Destroy", {}, 0});
    object().world().destroy(object());
  }
};

// Plays a state from its first-frame moment, as behaviours do with their own player.
class Starter : public Behaviour {
 public:
  std::string state;
  void start() override { object().getComponent<AnimPlayer>()->play(state); }
};

void registerTypes() {
  // SetUp runs before each test, but the global registry outlives them all, so the types are added
  // on the first call only.
  static bool done = false;
  if (done) return;
  done = true;
  registerAnimTypes(TypeRegistry::global());
  // Clips reach these methods by the text given here, not by the C++ name: "Switch" calls
  // switchState. Renaming one of these strings means renaming it in the JSON below too.
  TypeRegistry::global()
      .add<EventProbe>("EventProbe")
      .operation("Hit", &EventProbe::hit)
      .operation("Say", &EventProbe::say)
      .operation("Fail", &EventProbe::fail)
      .operation("Switch", &EventProbe::switchState)
      .operation("DestroyMe", &EventProbe::destroyMe);
}

Clip clip(const std::string& text, const std::string& path = "") { return ClipLibrary::parse(text, path); }

struct AnimPlayerTest : testing::Test {
  World world;
  SceneObject* obj = nullptr;
  AnimPlayer* player = nullptr;

  void SetUp() override {
    registerTypes();
    g_calls.clear();
    // Some tests count matching log lines, so messages left by an earlier test would spoil their
    // totals.
    Log::clear();
    obj = &world.createObject("Toy");
    obj->addComponent<EventProbe>();
    player = &obj->addComponent<AnimPlayer>();
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  int count(const std::string& op) const {
    return static_cast<int>(std::count_if(g_calls.begin(), g_calls.end(), [&](const Call& c) { return c.operation == op; }));
  }
};

// ---- events -----------------------------------------------------------------------------------

struct EventCase {
  const char* name;
  bool loop;
  float eventTime;
  float dt;
  int frames;
  int expectedFires;
};

TEST_F(AnimPlayerTest, EventsFireOnceEachTimeTheirTimeIsCrossed) {
  // A one-shot fires once even though 30 frames of 0.1 run to 3 s, three times its length. A loop
  // counts each crossing inside a single step: from 0 to 2.5 the event at 0.25 is met at 0.25,
  // 1.25 and 2.25, so one frame gives three calls.
  const EventCase cases[] = {
      {"one-shot, middle", false, 0.5f, 0.1f, 30, 1},
      {"one-shot, at the very start", false, 0.0f, 0.1f, 30, 1},
      {"one-shot, at the very end", false, 1.0f, 0.1f, 30, 1},
      {"one-shot, one large step over it", false, 0.5f, 5.0f, 3, 1},
      {"loop, every wrap", true, 0.25f, 0.1f, 25, 3},     // 0.25, 1.25, 2.25 within 2.5 s
      {"loop, at the end", true, 1.0f, 0.1f, 25, 2},      // 1.0, 2.0
      {"loop, at the start", true, 0.0f, 0.1f, 25, 3},    // 0, 1, 2
      {"loop, one step over 2.5 loops", true, 0.25f, 2.5f, 1, 3},
      {"loop, step exactly one length", true, 0.5f, 1.0f, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world, but the call list is shared, so the last case's calls must go.
    g_calls.clear();
    World w;
    auto& o = w.createObject("Toy");
    o.addComponent<EventProbe>();
    auto& p = o.addComponent<AnimPlayer>();
    std::string json = R"({"name": "c", "length": 1, "loop": )" + std::string(c.loop ? "true" : "false") +
                       R"(, "events": [{"time": )" + std::to_string(c.eventTime) +
                       R"(, "operation": "Hit", "argument": 2.5}]})";
    // Set after the component is added but before the first frame; the clip then plays as the idle
    // clip with no call to play.
    p.clipList = {clip(json)};
    for (int i = 0; i < c.frames; ++i) w.frame(c.dt);
    EXPECT_EQ(static_cast<int>(g_calls.size()), c.expectedFires);
    // 2.5 has an exact binary form, so comparing floats for equality is sound here.
    for (auto& call : g_calls) EXPECT_EQ(argAsFloat(call.arg), 2.5f);
  }
}

TEST_F(AnimPlayerTest, EventsCallEveryReceiverWithItsArgumentInTimeOrder) {
  obj->addComponent<EventProbe>();  // a second receiver on the same object
  obj->addComponent<SpriteView>();  // has no such operations: skipped quietly
  // The events are listed out of order on purpose (0.6, 0.2, 0.4): they must fire by time, not by
  // their place in the file.
  player->clipList = {clip(R"({"name": "talk", "length": 1, "events": [
      {"time": 0.6, "operation": "Say", "argument": "bye"},
      {"time": 0.2, "operation": "Say", "argument": "hello"},
      {"time": 0.4, "operation": "Nobody"}]})")};
  frames(10, 0.1f);
  // Two probes each receive two Say events, which makes four. Calls are grouped by event, so
  // entries 0 and 1 are both "hello" and the "bye" pair follows.
  ASSERT_EQ(g_calls.size(), 4u);
  EXPECT_EQ(std::get<std::string>(g_calls[0].arg), "hello");
  EXPECT_EQ(std::get<std::string>(g_calls[1].arg), "hello");
  EXPECT_EQ(std::get<std::string>(g_calls[2].arg), "bye");
  // Fired in the frame whose step crossed the time: 0.2 lies in the step ending at 0.3.
  EXPECT_NEAR(g_calls[0].time, 0.3, 1e-5);
  // Likewise 0.6 is expected in the step ending at 0.7. An event on a frame boundary belongs to
  // the step that starts there.
  EXPECT_NEAR(g_calls[2].time, 0.7, 1e-5);
  // One warning for the event as a whole, not one for each component that lacks the operation.
  int warnings = 0;
  for (auto& l : Log::lines()) warnings += l.text.find("\"Nobody\" has no receiver") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnimPlayerTest, AFailingEventHandlerIsLoggedAndPlayGoesOn) {
  player->clipList = {clip(R"({"name": "c", "length": 1, "loop": true, "events": [
      {"time": 0.1, "operation": "Fail"}, {"time": 0.5, "operation": "Hit"}]})")};
  // Twenty frames of 0.1 cover 2 s, so 0.1 and 0.5 are each crossed twice. Hit reaching 2 shows
  // that a throw stops neither the later event of the same loop nor the next loop.
  frames(20, 0.1f);  // two loops
  EXPECT_EQ(count("Fail"), 2);
  EXPECT_EQ(count("Hit"), 2);
  // Each throw is logged, so a handler that fails on every loop gives a line per loop.
  int errors = 0;
  for (auto& l : Log::lines()) errors += l.text.find("probe failed on purpose") != std::string::npos;
  EXPECT_EQ(errors, 2);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(AnimPlayerTest, AnEventThatSwitchesStateOrDestroysStopsTheRestOfTheStep) {
  player->clipList = {clip(R"({"name": "a", "length": 1, "events": [
                               {"time": 0.1, "operation": "Switch"}, {"time": 0.2, "operation": "Hit"}]})"),
                      clip(R"({"name": "b", "length": 1, "events": [{"time": 0.2, "operation": "DestroyMe"},
                                                                   {"time": 0.3, "operation": "Hit"}]})")};
  obj->getComponent<EventProbe>()->switchTo = "b";
  world.frame(0.5f);  // crosses both events of "a"; the switch wins
  // The step from 0 to 0.5 meets Switch at 0.1. By the time Hit at 0.2 would be due, "a" is no
  // longer the running state, so its remaining events are dropped.
  EXPECT_EQ(player->currentState(), "b");
  EXPECT_EQ(count("Hit"), 0);
  world.frame(0.5f);  // "b" destroys its own object; its later event is dropped
  // The object is gone by now, so obj and player must not be used; only the call list and the
  // world are asked.
  EXPECT_EQ(count("Destroy"), 1);
  EXPECT_EQ(count("Hit"), 0);
  EXPECT_EQ(world.findByPath("/Toy"), nullptr);
}

// ---- states and the idle clip ------------------------------------------------------------------

TEST_F(AnimPlayerTest, PlayingTheRunningStateKeepsItRunning) {
  player->clipList = {clip(R"({"name": "idle", "length": 1, "loop": true})"),
                      clip(R"({"name": "walk", "length": 2, "loop": true})")};
  player->play("walk");
  frames(3, 0.1f);
  player->play("walk");
  world.frame(0.1f);
  // Four frames of 0.1 make 0.4. Had the second play("walk") restarted the state, this would read
  // 0.1.
  EXPECT_NEAR(player->currentTime(), 0.4, 1e-5);
  player->play("idle");
  player->play("walk");
  EXPECT_EQ(player->currentTime(), 0);  // a state switched back to starts over
  // Moves the time off 0, otherwise the zero expected after playClip would prove nothing.
  world.frame(0.1f);
  player->playClip("walk");  // playClip always starts from the beginning
  EXPECT_EQ(player->currentTime(), 0);
}

TEST_F(AnimPlayerTest, NamedStatesPickTheirClipAndSpeed) {
  player->clipList = {clip(R"({"name": "idle", "length": 1})"), clip(R"({"name": "wobble", "length": 4})")};
  // Reading a field needs a context that can queue object references. A state holds only a clip
  // name and a speed here, so the queue may do nothing.
  struct NoRefs : FieldReadContext {
    void resolveLater(const std::string&, std::function<std::string(SceneObject&)>) override {}
  } ctx;
  // The JSON key becomes the state's name, so "Shake" can be played although no clip is called
  // that.
  FieldCodec<std::vector<AnimState>>::read(player->states, json::parse(R"({"Shake": {"clip": "wobble", "speed": 2}})"), ctx);
  // Goes through the registered operation, the same way in as an event or a designer's setting,
  // instead of the C++ method.
  callOperation(*player, "Play", std::string("Shake"));
  world.frame(0.5f);
  EXPECT_EQ(player->currentState(), "Shake");
  EXPECT_EQ(player->currentClip()->name, "wobble");
  // Half a second at speed 2 advances the clip by 1.0.
  EXPECT_NEAR(player->currentTime(), 1.0, 1e-6);
  player->play("Missing");  // logged, nothing changes
  EXPECT_EQ(player->currentState(), "Shake");
}

TEST_F(AnimPlayerTest, TheFirstClipIsIdleUnlessABehaviourPlaysFirst) {
  Clip idle = clip(R"({"name": "idle", "length": 1, "loop": true})");
  Clip wave = clip(R"({"name": "wave", "length": 1})");
  struct Case {
    const char* name;
    bool playOnStart;
    int starter;  // 0 none, 1 created before the player, 2 after
    const char* expected;
  } cases[] = {{"idle plays at start", true, 0, "idle"},
               {"no play on start", false, 0, ""},
               {"starter before the player", true, 1, "wave"},
               {"starter after the player", true, 2, "wave"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.beginLoad();  // as a scene file: fields are filled before any moment runs
    auto& o = w.createObject("Kid");
    if (c.starter == 1) o.addComponent<Starter>().state = "wave";
    auto& p = o.addComponent<AnimPlayer>();
    p.clipList = {idle, wave};
    p.playOnStart = c.playOnStart;
    if (c.starter == 2) o.addComponent<Starter>().state = "wave";
    w.endLoad();
    w.frame(0.1f);
    // With a starter, "wave" must win in either creation order: the player may start its idle clip
    // only if nothing has been played yet, whichever start runs first.
    EXPECT_EQ(p.currentState(), c.expected);
    // Idle is decided by place in the list, so it remains the first clip even while "wave" plays.
    EXPECT_EQ(p.clips().front()->name, "idle");
  }
}

// ---- tracks -----------------------------------------------------------------------------------

TEST_F(AnimPlayerTest, StepAndLinearTracksSampleAsDeclared) {
  auto& arm = world.createObject("Arm", &obj->node());
  // Non-zero x and z make it visible if a track for y alone overwrites the whole vector.
  arm.node().setLocalPosition({7, 0, 3});
  auto& view = arm.addComponent<SpriteView>();
  auto& badge = world.createObject("Badge", &arm.node());
  player->clipList = {clip(R"({"name": "c", "length": 1, "tracks": [
      {"path": "Arm", "property": "localPosition.y", "keys": [[0, 0], [1, 10]]},
      {"path": "Arm", "property": "localScale", "interpolation": "step", "keys": [[0, 1], [1, 3]]},
      {"path": "Arm", "property": "localRotation", "keys": [
          {"time": 0, "value": 0, "interpolation": "step"}, {"time": 0.5, "value": 90}, {"time": 1, "value": 180}]},
      {"path": "Arm", "property": "color.a", "keys": [[0, 1], [1, 0]]},
      {"path": "Arm/Badge", "property": "active", "keys": [[0, true], [0.5, false]]}]})")};
  // At t = 0.25 the linear tracks give y = 0 + 10 * 0.25 = 2.5 and alpha = 1 - 0.25 = 0.75. The
  // stepped scale stays at its first key, and its single number is applied to every axis.
  world.frame(0.25f);
  Vec3 p = arm.node().localPosition();
  EXPECT_FLOAT_EQ(p.y, 2.5f);
  EXPECT_FLOAT_EQ(p.x, 7);  // only y is animated
  EXPECT_FLOAT_EQ(p.z, 3);
  EXPECT_FLOAT_EQ(arm.node().localScale().x, 1);
  EXPECT_FLOAT_EQ(arm.node().localScale().z, 1);
  EXPECT_NEAR(arm.node().localEulerAngles().z, 0, 1e-3);  // step segment holds 0 until 0.5
  EXPECT_FLOAT_EQ(view.color.a, 0.75f);
  EXPECT_TRUE(badge.activeSelf());
  world.frame(0.5f);  // t = 0.75
  // The step set on the first key covers only the segment up to 0.5. After that the rotation is
  // linear again: halfway from 90 to 180 is 135.
  EXPECT_NEAR(arm.node().localEulerAngles().z, 135, 1e-2);
  EXPECT_FALSE(badge.activeSelf());
  world.frame(1.0f);  // past the end: the last keys hold
  EXPECT_FLOAT_EQ(arm.node().localPosition().y, 10);
  EXPECT_FLOAT_EQ(arm.node().localScale().y, 3);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimPlayerTest, RebindFollowsTheHierarchyAfterReparenting) {
  auto& arm = world.createObject("Arm", &obj->node());
  auto& oldHand = world.createObject("Hand", &arm.node());
  player->clipList = {clip(R"({"name": "c", "length": 10, "tracks": [
      {"path": "Arm/Hand", "property": "localPosition.x", "keys": [[0, 0], [10, 10]]}]})")};
  world.frame(1.0f);
  EXPECT_FLOAT_EQ(oldHand.node().localPosition().x, 1);

  // The old hand leaves; a new one takes its place under the arm.
  oldHand.node().setParent(nullptr);
  auto& newHand = world.createObject("Hand", &arm.node());
  world.frame(1.0f);
  // Paths are looked up when the player binds, not on each frame, so moving objects around does
  // not redirect a running track.
  EXPECT_FLOAT_EQ(oldHand.node().localPosition().x, 2);  // still bound to what it found first
  EXPECT_FLOAT_EQ(newHand.node().localPosition().x, 0);

  callOperation(*player, "rebind");
  world.frame(1.0f);  // rebinding goes back to the idle clip from its start
  // 1 and not 3, because the clip restarted; the old hand keeps the 2 it was last given.
  EXPECT_FLOAT_EQ(newHand.node().localPosition().x, 1);
  EXPECT_FLOAT_EQ(oldHand.node().localPosition().x, 2);
}

TEST_F(AnimPlayerTest, FrozenByTimeScaleZeroAndWhileDisabled) {
  player->clipList = {clip(R"({"name": "c", "length": 10, "events": [{"time": 1.5, "operation": "Hit"}],
      "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [10, 10]]}]})")};
  world.frame(1.0f);
  // Frames still run, but their scaled step is 0, so neither the pose nor the event time moves.
  world.time().timeScale = 0;
  frames(5, 1.0f);
  EXPECT_FLOAT_EQ(obj->node().localPosition().x, 1);
  world.time().timeScale = 1;
  player->setEnabled(false);
  EXPECT_FALSE(player->isPlaying());
  frames(5, 1.0f);
  EXPECT_FLOAT_EQ(obj->node().localPosition().x, 1);
  EXPECT_EQ(count("Hit"), 0);
  player->setEnabled(true);  // resumes where it stopped
  // Goes from 1 to 2 and so crosses 1.5 for the first time. If the five disabled frames had
  // counted, x would be past 2 and the event would have been due earlier.
  world.frame(1.0f);
  EXPECT_FLOAT_EQ(obj->node().localPosition().x, 2);
  EXPECT_EQ(count("Hit"), 1);
}

}  // namespace

namespace {

// The validator's check: a clip that swaps in a picture cut unlike the object's own is named.
TEST_F(AnimPlayerTest, TheCheckNamesASwappedPictureThatWouldJump) {
  auto& cup = world.createObject("Cup", &obj->node());
  auto& view = cup.addComponent<SpriteView>();
  SpriteOptions standing;
  standing.pivot = {0.5f, 0};
  view.sprite = SpriteLibrary::load("sprites/cafe/cup_empty.svg", standing);
  // Swaps in a one-key clip and runs the type's registered checks directly, with no frame. The key
  // is pasted in as raw JSON, so a plain path needs its own quotes.
  auto problems = [&](const std::string& key) {
    player->clipList = {clip(R"({"name": "fill", "tracks": [{"path": "Cup", "property": "sprite", "keys": [[0, )" + key +
                             "]]}]}")};
    std::vector<CheckProblem> out;
    for (const TypeCheck& run : player->type().checks) run(*player, out);
    return out;
  };
  EXPECT_TRUE(problems(R"({"path": "sprites/cafe/cup_full.svg", "pivot": [0.5, 0]})").empty());
  EXPECT_TRUE(problems("null").empty()) << "clearing the picture moves nothing";
  EXPECT_TRUE(problems(R"("sprites/bedroom/props/maraca_box_lid_open.svg")").empty())
      << "a picture of another canvas is another shape, placed as its designer chose";
  // A path alone takes the default pivot (0.5, 0.5), while the cup is drawn with (0.5, 0). Same
  // canvas but another pivot would make the picture jump.
  auto found = problems(R"("sprites/cafe/cup_full.svg")");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].field, "clips[0]");
  EXPECT_NE(found[0].message.find("pivot (0.5, 0.5) at 100 pixels a unit, but /Toy/Cup is drawn with pivot (0.5, 0)"),
            std::string::npos)
      << found[0].message;
}

// A remembered room puts a player back where it was: the state at its time with the pose at
// once, and no event it had already passed fires again. A loop keeps no time.
TEST_F(AnimPlayerTest, APlaybackPutBackPosesAtOnceAndFiresNothingPassed) {
  auto& lid = world.createObject("Lid", &obj->node());
  player->clipList = {clip(R"({"name": "idle", "length": 1, "loop": true, "tracks": [
                                {"path": "Lid", "property": "localPosition.x", "keys": [{"time": 0, "value": 0}]}]})"),
                      clip(R"({"name": "open", "length": 1, "tracks": [
                                {"path": "Lid", "property": "localPosition.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 4}]}],
                              "events": [{"time": 0.5, "operation": "Hit", "argument": 1}, {"time": 1, "operation": "Hit", "argument": 2}]})")};
  // Lets the idle clip start and pose the lid, so the playback below replaces a state already
  // running.
  frames(1, 0.1f);
  player->setPlayback({"open", 1, true});
  EXPECT_EQ(lid.node().localPosition().x, 4.0f) << "posed before any frame";
  EXPECT_EQ(player->playback(), (AnimPlayback{"open", 1, true}));
  // The restored time sits exactly on the event at 1, and that one counts as passed too.
  frames(10, 0.1f);
  EXPECT_TRUE(g_calls.empty()) << "an event it had passed fired again";

  player->setPlayback({"open", 0.25, false});
  // A quarter of the way from 0 to 4. The ten frames after it run past the end, so the events at
  // 0.5 and 1 both fire.
  EXPECT_EQ(lid.node().localPosition().x, 1.0f);
  frames(10, 0.1f);
  EXPECT_EQ(count("Hit"), 2) << "what is still ahead fires as ever";
  player->setPlayback({"idle", 0.7, false});
  EXPECT_EQ(player->playback(), (AnimPlayback{"idle", 0, false})) << "a loop keeps no time";
}

}  // namespace
