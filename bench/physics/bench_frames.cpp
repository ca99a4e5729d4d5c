// The "frames" workload: 1,000 sprites with trigger boxes, 600 frames of 1/60 s, ten boxes
// nudged per frame. Beside the workload's figures it prints the trigger work done (steps and
// pair events, comparable with the peer's overlap counts).
//
//   bench_frames            the workload, exactly (its process wall is timed from outside)
//   bench_frames --growth   also the same workload with 10,000 and 100,000 objects at the same
//                           density (worlds of 10 and 100 times the area): each one's frame,
//                           its two settling frames (the first trigger step after the objects
//                           arrive), destroying every object, and how each grows per tenfold
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_world.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "support/frame_stats.h"

using namespace playrooms;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 1 / 60.0f;
constexpr int kFrames = 600;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
  std::vector<double> frameUs;
  double loopMs = 0;
  double settleMs = 0;   // the two settling frames: the objects' first trigger step and its pairs
  double destroyMs = 0;  // destroying every object, flushed by one frame
  TriggerCounts initial, moving;
};

Run run(int count, float scale) {
  World world;
  std::vector<SceneObject*> boxes = bench::placeBoxes(world, /*withSprites=*/true, count, scale);
  Physics& phys = world.system<Physics>();
  Run r;
  auto settleStart = Clock::now();
  for (int i = 0; i < 2; ++i) world.frame(kDt);
  r.settleMs = msSince(settleStart);
  r.initial = phys.triggerCounts();
  auto loopStart = Clock::now();
  r.frameUs = bench::timeFrames(kFrames, [&](int f) {
    for (int k = 10 * f; k < 10 * f + 10; ++k) {
      Node& n = boxes[k % count]->node();
      Vec3 p = n.position();
      p.x += (k / count) % 2 == 1 ? -0.01f : 0.01f;
      n.setPosition(p);
    }
    world.frame(kDt);
  });
  r.loopMs = msSince(loopStart);
  TriggerCounts end = phys.triggerCounts();
  r.moving = {end.steps - r.initial.steps, end.enters - r.initial.enters, end.stays - r.initial.stays,
              end.exits - r.initial.exits, end.calls - r.initial.calls};
  auto destroyStart = Clock::now();  // (part of the process's own teardown otherwise)
  for (SceneObject* o : boxes) world.destroy(*o);
  world.frame(kDt);
  r.destroyMs = msSince(destroyStart);
  return r;
}

void printFrames(const char* prefix, const Run& r) {
  std::vector<double> sorted = r.frameUs;
  std::sort(sorted.begin(), sorted.end());
  bench::FrameStats s = bench::frameStats(r.frameUs);
  std::printf("%s_mean: %.3f us\n", prefix, s.mean);
  std::printf("%s_p99: %.3f us\n", prefix, s.p99);  // sorted[593] of 600
  std::printf("%s_max: %.3f us\n", prefix, sorted.back());
}

}  // namespace

int main(int argc, char** argv) {
  Log::setEcho(false);
  const bool growth = argc > 1 && std::string(argv[1]) == "--growth";
  Run r = run(bench::kBoxes, 1);
  printFrames("frames", r);
  std::printf("frames_loop_wall: %.3f ms\n", r.loopMs);
  // Each side of a pair hears its event, as the peer counts them.
  std::printf("frames_overlaps_initial: %llu events\n", 2ull * r.initial.enters);
  std::printf("frames_area_entered: %llu events\n", 2ull * r.moving.enters);
  std::printf("frames_area_exited: %llu events\n", 2ull * r.moving.exits);
  std::printf("frames_trigger_steps: %llu steps\n", static_cast<unsigned long long>(r.moving.steps));
  std::printf("frames_trigger_stays: %llu events\n", static_cast<unsigned long long>(r.moving.stays));
  std::printf("frames_trigger_calls: %llu calls\n", static_cast<unsigned long long>(r.moving.calls));

  if (!growth) return 0;
  // 10,000 and 100,000 boxes over worlds of sqrt(10) and 10 times the width and height: the
  // same density, so each box has as many neighbours as in the workload.
  Run big = run(10 * bench::kBoxes, 3.16227766f);
  Run huge = run(100 * bench::kBoxes, 10);
  printFrames("frames_10k", big);
  printFrames("frames_100k", huge);
  std::printf("frames_10k_ratio: %.2f x\n", bench::frameStats(big.frameUs).mean / bench::frameStats(r.frameUs).mean);
  std::printf("frames_100k_ratio: %.2f x\n", bench::frameStats(huge.frameUs).mean / bench::frameStats(r.frameUs).mean);
  std::printf("frames_overlaps_initial_10k: %llu events\n", 2ull * big.initial.enters);
  std::printf("frames_overlaps_initial_100k: %llu events\n", 2ull * huge.initial.enters);
  const Run* runs[] = {&r, &big, &huge};
  const char* names[] = {"1k", "10k", "100k"};
  for (int i = 0; i < 3; ++i) std::printf("frames_settle_%s: %.3f ms\n", names[i], runs[i]->settleMs);
  std::printf("frames_settle_ratio_10k: %.2f x\n", big.settleMs / r.settleMs);
  std::printf("frames_settle_ratio_100k: %.2f x\n", huge.settleMs / big.settleMs);
  for (int i = 0; i < 3; ++i) std::printf("frames_destroy_%s: %.3f ms\n", names[i], runs[i]->destroyMs);
  std::printf("frames_destroy_ratio_10k: %.2f x\n", big.destroyMs / r.destroyMs);
  std::printf("frames_destroy_ratio_100k: %.2f x\n", huge.destroyMs / big.destroyMs);
  return 0;
}
