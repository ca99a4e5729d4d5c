// The "frames" workload: 1,000 sprites with trigger boxes, 600 frames of 1/60 s, ten boxes
// nudged per frame. Beside the workload's figures it prints the trigger work done (steps and
// pair events, comparable with the peer's overlap counts).
//
//   bench_frames            the workload, exactly (its process wall is timed from outside)
//   bench_frames --growth   also the same frame with 10,000 objects at the same density (a world
//                           ten times the area) and destroying all 1,000 or 10,000 objects
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "bench_world.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"

using namespace playrooms;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 1 / 60.0f;
constexpr int kFrames = 600;

struct Run {
  std::vector<double> frameUs;
  double loopMs = 0;
  double destroyMs = 0;  // destroying every object, flushed by one frame
  TriggerCounts initial, moving;
};

Run run(int count, float scale) {
  World world;
  std::vector<SceneObject*> boxes = bench::placeBoxes(world, /*withSprites=*/true, count, scale);
  Physics& phys = world.system<Physics>();
  for (int i = 0; i < 2; ++i) world.frame(kDt);  // settling
  Run r;
  r.initial = phys.triggerCounts();
  r.frameUs.resize(kFrames);
  auto loopStart = Clock::now();
  auto frameStart = loopStart;
  for (int f = 0; f < kFrames; ++f) {
    for (int k = 10 * f; k < 10 * f + 10; ++k) {
      Node& n = boxes[k % count]->node();
      Vec3 p = n.position();
      p.x += (k / count) % 2 == 1 ? -0.01f : 0.01f;
      n.setPosition(p);
    }
    world.frame(kDt);
    auto next = Clock::now();
    r.frameUs[f] = std::chrono::duration<double, std::micro>(next - frameStart).count();
    frameStart = next;
  }
  r.loopMs = std::chrono::duration<double, std::milli>(Clock::now() - loopStart).count();
  TriggerCounts end = phys.triggerCounts();
  r.moving = {end.steps - r.initial.steps, end.enters - r.initial.enters, end.stays - r.initial.stays,
              end.exits - r.initial.exits, end.calls - r.initial.calls};
  auto destroyStart = Clock::now();  // (part of the process's own teardown otherwise)
  for (SceneObject* o : boxes) world.destroy(*o);
  world.frame(kDt);
  r.destroyMs = std::chrono::duration<double, std::milli>(Clock::now() - destroyStart).count();
  return r;
}

double mean(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); }

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  const bool growth = argc > 1 && std::string(argv[1]) == "--growth";
  Run r = run(bench::kBoxes, 1);
  std::vector<double> sorted = r.frameUs;
  std::sort(sorted.begin(), sorted.end());
  std::printf("frames_mean: %.3f us\n", mean(r.frameUs));
  std::printf("frames_p99: %.3f us\n", sorted[593]);
  std::printf("frames_max: %.3f us\n", sorted.back());
  std::printf("frames_loop_wall: %.3f ms\n", r.loopMs);
  // Each side of a pair hears its event, as the peer counts them.
  std::printf("frames_overlaps_initial: %llu events\n", 2ull * r.initial.enters);
  std::printf("frames_area_entered: %llu events\n", 2ull * r.moving.enters);
  std::printf("frames_area_exited: %llu events\n", 2ull * r.moving.exits);
  std::printf("frames_trigger_steps: %llu steps\n", static_cast<unsigned long long>(r.moving.steps));
  std::printf("frames_trigger_stays: %llu events\n", static_cast<unsigned long long>(r.moving.stays));
  std::printf("frames_trigger_calls: %llu calls\n", static_cast<unsigned long long>(r.moving.calls));

  if (!growth) return 0;
  // 10,000 boxes over a world of sqrt(10) times the width and height: the same density.
  Run big = run(10 * bench::kBoxes, 3.16227766f);
  std::printf("frames_10k_mean: %.3f us\n", mean(big.frameUs));
  std::printf("frames_10k_ratio: %.2f x\n", mean(big.frameUs) / mean(r.frameUs));
  std::printf("frames_destroy_1k: %.3f ms\n", r.destroyMs);
  std::printf("frames_destroy_10k: %.3f ms\n", big.destroyMs);
  std::printf("frames_destroy_ratio: %.2f x\n", big.destroyMs / r.destroyMs);
  return 0;
}
