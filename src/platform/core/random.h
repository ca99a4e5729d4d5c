// The process-wide random source game code draws from. Seeded by the headless runner's --seed
// so that runs repeat exactly; a linear congruential generator keeps it identical everywhere.
#pragma once

#include <cstdint>

namespace playrooms {

class Random {
 public:
  static void seed(uint32_t s) { state() = s; }
  static uint32_t next() {
    uint32_t& s = state();
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  }
  // Uniform in [0, n); 0 when n <= 0.
  static int range(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }
  // Uniform in [lo, hi).
  static int range(int lo, int hi) { return hi > lo ? lo + range(hi - lo) : lo; }
  static float value01() { return static_cast<float>(next() & 0xffffff) / static_cast<float>(0x1000000); }
  static float range(float lo, float hi) { return lo + (hi - lo) * value01(); }

 private:
  static uint32_t& state() {
    static uint32_t s = 12345;
    return s;
  }
};

}  // namespace playrooms
