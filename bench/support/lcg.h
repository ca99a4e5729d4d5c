// The benchmark workloads' random numbers, one generator per seed:
// state = state * 1664525 + 1013904223 (mod 2^32), r = state >> 8, range(n) = r % n.
#pragma once

#include <cstdint>

namespace playrooms::bench {

struct Lcg {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int range(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

}  // namespace playrooms::bench
