// The frame of a lively room: ambient effects on every wall, kites on their strings and cranes
// with two-bone arms. Printed as "name: value unit":
//   stations_frame_mean, stations_frame_p99   us per frame (start to start) over 600 frames of
//                         1/60 s while every kite is carried around and every crane's target moves
//   stations_still_frame_mean, stations_still_frame_p99   the same room with only the ambient
//                         effects running
// The room: 32 dancing lights, 32 blinking notes, 16 flipping cards, 8 music stands with an
// instrument each, 8 kites tied by three-point strings, 4 cranes solved by CCD every frame.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "support/frame_stats.h"
#include "furniture/attacher_objects.h"
#include "furniture/blink_effect.h"
#include "furniture/dacing_lights.h"
#include "furniture/flip_image.h"
#include "furniture/handling_sounds_of_instruments.h"
#include "furniture/thread_renderer.h"
#include "items/bench_room.h"
#include "platform/anim/ccd_solver.h"

namespace playrooms::bench {
namespace {

constexpr int kLights = 32, kBlinks = 32, kCards = 16, kStands = 8, kKites = 8, kCranes = 4;
constexpr int kFrames = 600;

struct LivelyRoom {
  Room room;
  std::vector<AttacherObjects*> kites;
  std::vector<Node*> craneTargets;

  SceneObject& sprite(const std::string& name, Vec3 at, bool inactive = false) {
    auto& o = room.world.createObject(name);
    if (inactive) o.setActive(false);
    o.node().setPosition(at);
    o.addComponent<SpriteView>().sprite = boxSprite(1, 1);
    return o;
  }

  LivelyRoom() {
    World& w = room.world;
    for (int i = 0; i < kLights; ++i) {
      auto& o = sprite("Light", {1.2f * static_cast<float>(i), 24, 0}, true);
      o.addComponent<DacingLights>().ColorToChange = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
      o.setActive(true);
    }
    for (int i = 0; i < kBlinks; ++i) sprite("Note", {1.2f * static_cast<float>(i), 22, 0}).addComponent<BlinkEffect>();
    for (int i = 0; i < kCards; ++i) {
      auto& o = sprite("Card", {2.4f * static_cast<float>(i), 20, 0});
      auto& f = o.addComponent<FlipImage>();
      f.faceSprite = boxSprite(1, 1);
      f.backSprite = boxSprite(1, 1.2f);
    }
    for (int i = 0; i < kStands; ++i) {
      auto& o = w.createObject("Stand");
      auto& c = o.addComponent<AudioChannel>();
      c.loop = true;
      o.addComponent<HandlingSoundsOfInstruments>();
      w.createObject("Drum", &o.node());
    }
    for (int i = 0; i < kKites; ++i) {
      auto& post = w.createObject("Post");
      post.node().setPosition({4.0f * static_cast<float>(i) + 2, 2, 0});
      auto& string = w.createObject("String");
      string.setActive(false);
      string.tag = "Thread";
      string.addComponent<LineView>();
      auto& thread = string.addComponent<ThreadRenderer>();
      for (int k = 0; k < 3; ++k) thread.arrayOfThreadPoints.emplace_back(&w.createObject("P", &string.node()).node());
      auto& kite = sprite("Kite", {4.0f * static_cast<float>(i) + 2, 12, 0}, true);
      kite.addComponent<BoxCollider>().setSize({1, 1});
      auto& tail = w.createObject("Tail", &kite.node());
      auto& a = kite.addComponent<AttacherObjects>();
      a.startingStaticPoint = Ref<Node>(&post.node());
      a.endingMovingPoint = Ref<Node>(&tail.node());
      a.ThreadTemplate = Ref<SceneObject>(&string);
      kite.setActive(true);
      kites.push_back(&a);
    }
    for (int i = 0; i < kCranes; ++i) {
      auto& body = sprite("Crane", {8.0f * static_cast<float>(i) + 4, 6, 0});
      auto& arm1 = w.createObject("Arm1", &body.node());
      auto& arm2 = w.createObject("Arm2", &arm1.node());
      arm2.node().setLocalPosition({1.5f, 0, 0});
      auto& tip = w.createObject("Tip", &arm2.node());
      tip.node().setLocalPosition({1.5f, 0, 0});
      auto& goal = w.createObject("Goal");
      goal.node().setPosition(body.node().position() + Vec3{3, 0, 0});
      auto& solver = body.addComponent<CcdSolver>();
      solver.bones = {Ref<Node>(&arm1.node()), Ref<Node>(&arm2.node())};
      solver.effector = Ref<Node>(&tip.node());
      solver.target = Ref<Node>(&goal.node());
      craneTargets.push_back(&goal.node());
    }
    room.frames(2);
    for (AttacherObjects* k : kites) require(static_cast<bool>(k->threadUsing), "stations: every kite has its string");
  }

  // Frame f of a child's play: each kite circles, each crane's target sweeps an arc.
  void play(int f) {
    float t = static_cast<float>(f) / 60.0f;
    for (size_t i = 0; i < kites.size(); ++i) {
      float phase = t * 2 + static_cast<float>(i);
      kites[i]->node().setPosition({4.0f * static_cast<float>(i) + 2 + std::cos(phase), 12 + std::sin(phase), 0});
    }
    for (size_t i = 0; i < craneTargets.size(); ++i) {
      float angle = std::sin(t + static_cast<float>(i)) * 1.2f;
      craneTargets[i]->setPosition({8.0f * static_cast<float>(i) + 4 + 2.5f * std::cos(angle), 6 + 2.5f * std::sin(angle), 0});
    }
  }
};

using Figures = FrameStats;

Figures run(bool playing) {
  LivelyRoom r;
  const std::vector<double> us = timeFrames(kFrames, [&](int f) {
    if (playing) r.play(f);
    r.room.world.frame(1 / 60.0f);
  });
  if (playing) {
    // The string follows its kite: its last point sits on the kite's tail.
    for (AttacherObjects* k : r.kites) {
      Vec3 end = k->endPoint->position(), tail = k->endingMovingPoint->position();
      require(std::abs(end.x - tail.x) < 1e-4f && std::abs(end.y - tail.y) < 1e-4f, "stations: the string ends at the kite");
    }
  }
  return frameStats(us);
}

}  // namespace
}  // namespace playrooms::bench

int main() {
  using namespace playrooms::bench;
  setUpProcess();
  Figures playing = run(true);
  Figures still = run(false);
  std::printf("stations_frame_mean: %.3f us\n", playing.mean);
  std::printf("stations_frame_p99: %.3f us\n", playing.p99);
  std::printf("stations_still_frame_mean: %.3f us\n", still.mean);
  std::printf("stations_still_frame_p99: %.3f us\n", still.p99);
  return 0;
}
