// The frame's order does not depend on the order in which systems were first asked for: the same
// content, attached in opposite system orders, records the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/anim_player.h"
#include "platform/anim/anim_system.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/effect_draws.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/motion/delayed_action.h"
#include "platform/motion/sequence.h"
#include "platform/motion/tween.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/draw_sources.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

using namespace playrooms;

namespace {

std::vector<std::string> g_record;

void mark(World& world, const std::string& what) {
  g_record.push_back(std::to_string(world.time().frameCount) + " " + what);
}

// Hears every moment that a runtime system delivers, and starts the timed work in start().
class Recorder : public Behaviour {
 public:
  void start() override {
    mark(object().world(), "start");
    startSequence(*this, everyFrame());
    invokeLater(*this, 0, [this] { mark(object().world(), "delayed action"); });
    object().world().system<TweenRunner>()
        .moveX(node(), 1, 0)
        .owner(this)
        .onStart([this] { mark(object().world(), "tween start"); })
        .onComplete([this] { mark(object().world(), "tween complete"); });
  }
  void update() override { mark(object().world(), "update"); }
  void lateUpdate() override { mark(object().world(), "late update"); }
  void onPointerDown() override { mark(object().world(), "collider down"); }
  void onPointerUp() override { mark(object().world(), "collider up"); }
  void clipEvent() { mark(object().world(), "clip event"); }

 private:
  Sequence everyFrame() {
    for (int i = 0; i < 3; ++i) {
      co_await nextFrame();
      mark(object().world(), "sequence");
    }
  }
};

void registerTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerAnimTypes(TypeRegistry::global());
  TypeRegistry::global().add<Recorder>("FrameOrderRecorder").operation("Mark", &Recorder::clipEvent);
}

using Attach = std::function<void(World&)>;

// Every runtime system, in the order of their slots.
const std::vector<Attach> kSystems = {
    [](World& w) { w.system<AudioSystem>(); },         [](World& w) { w.system<UiSystem>(); },
    [](World& w) { w.system<Physics>(); },             [](World& w) { w.system<SequenceRunner>(); },
    [](World& w) { w.system<DelayedActionRunner>(); }, [](World& w) { w.system<AnimSystem>(); },
    [](World& w) { w.system<TweenRunner>(); },         [](World& w) { w.system<EffectDraws>(); },
    [](World& w) { w.system<DrawSources>(); },         [](World& w) { w.system<SceneManager>(); },
};

// A press and release at the screen's centre, where a UI button lies over a collider, while a
// clip event, a sequence step, a delayed action and a tween all fall in the same frames.
std::vector<std::string> recordFrames(const std::vector<Attach>& attachOrder) {
  g_record.clear();
  World world;
  for (const Attach& attach : attachOrder) attach(world);

  auto& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.addComponent<Camera>();

  auto& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  auto& button = world.createObject("Button", &canvas.node());
  button.addComponent<UiRect>().pin({0.5f, 0.5f}, {0, 0}, {200, 200});
  button.addComponent<UiImage>();
  button.addComponent<UiButton>().onClick.add(&world, [&world] { mark(world, "ui click"); });

  auto& toy = world.createObject("Toy");
  toy.addComponent<BoxCollider>().setSize({2, 2});
  toy.addComponent<Recorder>();
  toy.addComponent<AnimPlayer>().clipList = {ClipLibrary::parse(
      R"({"name": "tick", "length": 1, "loop": true, "events": [{"time": 0.02, "operation": "Mark"}]})", "")};

  Vec2 centre{world.screen().width / 2.0f, world.screen().height / 2.0f};
  world.frame(1 / 60.0f);
  world.input().queueDown(0, centre);
  world.frame(1 / 60.0f);
  world.input().queueUp(0);
  world.frame(1 / 60.0f);
  world.frame(1 / 60.0f);
  return g_record;
}

TEST(FrameOrderTest, SystemsAttachedInEitherOrderRecordTheSameFrames) {
  registerTypes();
  std::vector<Attach> reversed(kSystems.rbegin(), kSystems.rend());
  auto forward = recordFrames(kSystems);
  auto backward = recordFrames(reversed);
  EXPECT_EQ(forward, backward);

  // And the order is the documented one: UI before collider moments, sequences before delayed
  // actions, animation before tweens, all of them between update and late update.
  const std::vector<std::string> expected = {
      "1 start",         "1 update",       "1 late update",  "2 collider down", "2 update",
      "2 sequence",      "2 delayed action", "2 clip event", "2 tween start",   "2 tween complete",
      "2 late update",   "3 ui click",     "3 collider up",  "3 update",        "3 sequence",
      "3 late update",   "4 update",       "4 sequence",     "4 late update",
  };
  EXPECT_EQ(forward, expected);
}

// Records its start and the moments that can reach it before its first update.
class FirstFrameRecorder : public Behaviour {
 public:
  void start() override { mark(object().world(), object().name + " start"); }
  void onPointerDown() override { mark(object().world(), object().name + " collider down"); }
  void onTriggerEnter(Collider&) override { mark(object().world(), object().name + " trigger enter"); }
  void onTriggerStay(Collider&) override { mark(object().world(), object().name + " trigger stay"); }
};

TEST(FrameOrderTest, NoMomentReachesAComponentBeforeItsStart) {
  // A room's first frame: a press at once, and a long frame (the window's frame after a scene
  // load) that runs several fixed steps with two triggers already overlapping.
  g_record.clear();
  World world;
  world.system<Physics>();
  auto& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.addComponent<Camera>();
  for (const char* name : {"A", "B"}) {
    auto& o = world.createObject(name);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({2, 2});
    box.setIsTrigger(true);
    o.addComponent<FirstFrameRecorder>();
  }
  world.input().queueDown(0, {world.screen().width / 2.0f, world.screen().height / 2.0f});
  world.frame(0.05f);
  ASSERT_GE(g_record.size(), 4u);
  EXPECT_EQ(g_record[0], "1 A start");
  EXPECT_EQ(g_record[1], "1 B start");
  EXPECT_EQ(std::count(g_record.begin(), g_record.end(), "1 A trigger enter"), 1);
  EXPECT_EQ(std::count(g_record.begin(), g_record.end(), "1 A trigger stay"), 1) << "two fixed steps ran";
  EXPECT_EQ(std::count(g_record.begin(), g_record.end(), "1 B collider down"), 1) << "the top collider takes the press";
}

}  // namespace
