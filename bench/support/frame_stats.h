// The mean and the nearest-rank p99 of per-frame times, as every frame benchmark reports them:
// p99 is sorted[n * 99 / 100 - 1] (sorted[593] of 600 frames, sorted[395] of 400).
#pragma once

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace playrooms::bench {

struct FrameStats {
  double mean = 0, p99 = 0;
};

inline FrameStats frameStats(std::vector<double> us) {
  if (us.empty()) return {};
  double mean = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
  std::sort(us.begin(), us.end());
  size_t rank = std::max<size_t>(us.size() * 99 / 100, 1) - 1;
  return {mean, us[rank]};
}

// Runs `frames` frames, each through `oneFrame(f)`, and returns each one's time in
// microseconds from its start to the next one's, so that nothing done between two frames is left
// out of the count.
template <class OneFrame>
std::vector<double> timeFrames(int frames, OneFrame&& oneFrame) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> us(static_cast<size_t>(std::max(frames, 0)));
  auto start = Clock::now();
  for (int f = 0; f < frames; ++f) {
    oneFrame(f);
    auto next = Clock::now();
    us[static_cast<size_t>(f)] = std::chrono::duration<double, std::micro>(next - start).count();
    start = next;
  }
  return us;
}

}  // namespace playrooms::bench
