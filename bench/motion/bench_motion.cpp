// Per-frame cost of the motion runners with N busy nodes: each node has a long tween, a
// sequence waiting on game time and a pending delayed action. The figure is one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/motion/delayed_action.h"
#include "platform/motion/sequence.h"
#include "platform/motion/tween.h"

using namespace playrooms;

namespace {

class Busy : public Behaviour {
 public:
  bool wantsFrameCalls() const override { return false; }
  Sequence loop() {
    // Never ends: each wait of 0.1 is followed by another, so at 1/60 per frame the sequence
    // resumes about once in six frames and waits through the rest.
    for (;;) co_await wait(0.1f);
  }
};

// Fills a world with n objects. The flags pick the kinds of work each one carries, and the
// benchmarks below set just one, so each figure covers one kind.
struct Scene {
  World world;
  explicit Scene(int n, bool tweens, bool sequences, bool delays) {
    auto& runner = world.system<TweenRunner>();
    for (int i = 0; i < n; ++i) {
      auto& o = world.createObject("Item");
      auto& b = o.addComponent<Busy>();
      // At 1/60 per frame, 1e6 takes about 60 million frames, so the tween stays busy through any
      // shorter run.
      if (tweens) runner.move(o.node(), {10, 5, 0}, 1e6f).ease(Ease::InOutSine);
      if (sequences) startSequence(b, b.loop());
      if (delays) invokeLater(b, 1e6f, [] {});
    }
    // Runs before the timed loop, so first-frame work stays out of the figures.
    world.frame(1 / 60.0f);
  }
};

void BM_TweenFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), true, false, false);
  for (auto _ : state) scene.world.frame(1 / 60.0f);
  // Counts one item per object per frame: 600 iterations at 100 objects give 60,000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SequenceFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false, true, false);
  for (auto _ : state) scene.world.frame(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DelayedActionFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false, false, true);
  for (auto _ : state) scene.world.frame(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);
BENCHMARK(BM_SequenceFrame)->Arg(100)->Arg(1000);
BENCHMARK(BM_DelayedActionFrame)->Arg(100)->Arg(1000);

int main(int argc, char** argv) {
  Log::setEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
