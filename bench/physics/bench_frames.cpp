// The "frames" workload: 1,000 sprites with trigger boxes, 600 frames of 1/60 s, ten boxes
// nudged per frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "bench_world.h"
#include "platform/core/log.h"

using namespace playrooms;
using Clock = std::chrono::steady_clock;

int main() {
  Log::setEcho(false);
  World world;
  std::vector<SceneObject*> boxes = bench::placeBoxes(world, /*withSprites=*/true);
  constexpr float kDt = 1 / 60.0f;
  constexpr int kFrames = 600;
  for (int i = 0; i < 2; ++i) world.frame(kDt);  // settling

  std::vector<double> frameUs(kFrames);
  auto loopStart = Clock::now();
  auto frameStart = loopStart;
  for (int f = 0; f < kFrames; ++f) {
    for (int k = 10 * f; k < 10 * f + 10; ++k) {
      Node& n = boxes[k % bench::kBoxes]->node();
      Vec3 p = n.position();
      p.x += (k / bench::kBoxes) % 2 == 1 ? -0.01f : 0.01f;
      n.setPosition(p);
    }
    world.frame(kDt);
    auto next = Clock::now();
    frameUs[f] = std::chrono::duration<double, std::micro>(next - frameStart).count();
    frameStart = next;
  }
  double loopMs = std::chrono::duration<double, std::milli>(Clock::now() - loopStart).count();

  std::vector<double> sorted = frameUs;
  std::sort(sorted.begin(), sorted.end());
  double mean = std::accumulate(frameUs.begin(), frameUs.end(), 0.0) / kFrames;
  std::printf("frames_mean: %.3f us\n", mean);
  std::printf("frames_p99: %.3f us\n", sorted[593]);
  std::printf("frames_max: %.3f us\n", sorted.back());
  std::printf("frames_loop_wall: %.3f ms\n", loopMs);
  return 0;
}
