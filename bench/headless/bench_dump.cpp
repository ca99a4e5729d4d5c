// Writing the state dump (what `--dump` writes) of a flat scene: 12,500, 25,000, 50,000 and
// 100,000 root objects, each a sprite and a trigger box at the workload's seed 12345 positions
// (worlds grown to keep the density). Each figure is the dump built and formatted, in ms; the
// ratios show the growth per doubling (2 for a dump linear in the objects).
//
//   dump_12k, dump_25k, dump_50k, dump_100k      ms
//   dump_ratio_25k, dump_ratio_50k, dump_ratio_100k   x, each against the size before it
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/register_all.h"
#include "physics/bench_world.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/headless/state_dump.h"
#include "platform/prefs/prefs.h"

using namespace playrooms;

namespace {

struct Figure {
  double ms = 0;
  size_t bytes = 0;
};

Figure dumpOf(int count) {
  World world;
  bench::placeBoxes(world, /*withSprites=*/true, count, std::sqrt(count / 1000.0f));
  world.frame(1 / 60.0f);
  auto start = std::chrono::steady_clock::now();
  std::string text = formatDump(dumpState(world));
  Figure f;
  f.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  f.bytes = text.size();
  return f;
}

}  // namespace

int main() {
  Log::setEcho(false);
  Prefs::global().close();
  registerAllTypes(TypeRegistry::global());
  const int counts[] = {12500, 25000, 50000, 100000};
  const char* names[] = {"12k", "25k", "50k", "100k"};
  Figure figures[4];
  for (int i = 0; i < 4; ++i) figures[i] = dumpOf(counts[i]);
  for (int i = 0; i < 4; ++i) std::printf("dump_%s: %.3f ms\n", names[i], figures[i].ms);
  for (int i = 1; i < 4; ++i) std::printf("dump_ratio_%s: %.2f x\n", names[i], figures[i].ms / figures[i - 1].ms);
  std::printf("dump_100k_size: %zu bytes\n", figures[3].bytes);
  return 0;
}
