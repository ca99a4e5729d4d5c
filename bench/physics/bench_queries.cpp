// The "queries" workload: 10,000 circle overlaps and 10,000 downward rays among 1,000 boxes.
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_world.h"
#include "platform/physics/physics.h"

using namespace playrooms;
using Clock = std::chrono::steady_clock;

int main() {
  World world;
  bench::placeBoxes(world, /*withSprites=*/false);
  Physics& phys = world.system<Physics>();

  constexpr int kQueries = 10000;
  bench::Lcg rng{777};
  std::vector<Vec2> points(kQueries);
  for (auto& p : points) {
    // range(4000) gives 0 to 3999, so x runs from 0.005 to 39.995. The half step keeps points and
    // rays off the hundredths where the box edges lie, so none falls right on an edge.
    float x = (rng.range(4000) + 0.5f) / 100.0f;
    float y = (rng.range(2500) + 0.5f) / 100.0f;
    p = {x, y};
  }
  std::vector<float> rayX(kQueries);
  for (auto& x : rayX) x = (rng.range(4000) + 0.5f) / 100.0f;

  phys.overlapPointAll({-100, -100});  // first sync outside the timing

  size_t circleHits = 0;
  auto t0 = Clock::now();
  for (Vec2 p : points) circleHits += phys.overlapCircleAll(p, 0.1f).size();
  auto t1 = Clock::now();
  size_t rayHits = 0;
  // The ray runs from 25.5 down to -0.5. Box centres reach at most 24.75 and their tops 25.0, so
  // each ray starts above the boxes and crosses the full height.
  for (float x : rayX) rayHits += phys.rayCastAll({x, 25.5f}, {0, -1}, 26.0f).size();
  auto t2 = Clock::now();

  auto us = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
  std::printf("queries_circle: %.3f us\n", us(t1 - t0) / kQueries);
  std::printf("queries_ray_all: %.3f us\n", us(t2 - t1) / kQueries);
  std::printf("queries_circle_hits: %zu\n", circleHits);
  std::printf("queries_ray_hits: %zu\n", rayHits);
  return 0;
}
