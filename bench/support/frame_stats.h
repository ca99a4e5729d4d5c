// The mean and the nearest-rank p99 of per-frame times, as every frame benchmark reports them:
// p99 is sorted[n * 99 / 100 - 1] (sorted[593] of 600 frames, sorted[395] of 400).
#pragma once

#include <algorithm>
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

}  // namespace playrooms::bench
