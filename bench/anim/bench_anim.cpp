// Per-frame cost of N animation players each looping a two-track clip with an event, of N
// particle emitters at a steady 20 particles, and of building N ten-point lines for drawing.
#include <benchmark/benchmark.h>

#include "platform/anim/anim_player.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/line_view.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/draw_sources.h"

using namespace playrooms;

namespace {

// Receives the clip's event: registerOnce binds the name "Hit" to hit(), the same name the clip's
// JSON carries. It turns frame calls down, so hit() is the one piece of work it adds.
class Counter : public Behaviour {
 public:
  int hits = 0;
  bool wantsFrameCalls() const override { return false; }
  void hit() { ++hits; }
};

// The benchmark library enters a benchmark function several times, for each argument and while it
// settles the iteration count, but the type registry is global, so the static flag lets the
// registration through once per process.
void registerOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  Log::setEcho(false);
  registerAnimTypes(TypeRegistry::global());
  TypeRegistry::global().add<Counter>("Counter").operation("Hit", &Counter::hit);
}

void BM_AnimPlayerFrame(benchmark::State& state) {
  registerOnce();
  // Both tracks end on the value they start with (0 and 0, -5 and -5), so the loop wraps without a
  // jump. At 1/60 s a frame the event comes round about once in 60 frames.
  Clip clip = ClipLibrary::parse(std::string(R"({"name": "bob", "length": 1, "loop": true,
      "tracks": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.5, 0.3], [1, 0]]},
                 {"path": "Body", "property": "localRotation", "keys": [[0, -5], [0.5, 5], [1, -5]]}],
      "events": [{"time": 0.5, "operation": "Hit"}]})"));
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = world.createObject("Toy");
    // The child's name has to match the "path" of the tracks, which animate it and not the Toy
    // that holds the player.
    world.createObject("Body", &o.node());
    o.addComponent<Counter>();
    o.addComponent<AnimPlayer>().clipList = {clip};
  }
  // One frame runs untimed, which keeps first-frame work out of the figure.
  world.frame(1 / 60.0f);
  for (auto _ : state) world.frame(1 / 60.0f);
  // Counts player-frames: 1000 iterations with 100 players give 100000 items, so rates compare
  // across arguments.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParticleFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& fx = world.createObject("Fx").addComponent<ParticleEmitter>();
    fx.rate = 20;
    fx.lifetime = 1;
    fx.spreadAngle = 60;
    fx.gravity = 1;
    fx.play();
  }
  // 120 frames are 2 s, twice the lifetime, so births and deaths balance at 20 per second x 1 s =
  // 20 particles an emitter before timing starts.
  for (int i = 0; i < 120; ++i) world.frame(1 / 60.0f);  // steady state
  DrawList list;
  for (auto _ : state) {
    world.frame(1 / 60.0f);
    world.system<DrawSources>().collect(list);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LineCollect(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& line = world.createObject("Thread").addComponent<LineView>();
    for (int k = 0; k < 10; ++k) line.positions.push_back({k * 0.3f, (k % 2) * 0.2f + i * 0.01f, 0});
  }
  DrawList list;
  // No frame is stepped here, so the time is that of collecting alone.
  for (auto _ : state) world.system<DrawSources>().collect(list);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_AnimPlayerFrame)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_ParticleFrame)->Arg(10)->Arg(100);
BENCHMARK(BM_LineCollect)->Arg(10)->Arg(100);
BENCHMARK_MAIN();
