// A child's random play as an input script: touches anywhere on the study's view, drags of a
// few moves, lifts and now and then a cancel, all drawn from one seed so that a run can be
// repeated exactly.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

namespace playrooms::testing_support {

struct RandomTouches {
  std::string script;
  double end = 0;  // time of the last event
};

// Touches from `from` seconds on (after a scripted beginning, say) until `seconds`.
inline RandomTouches randomTouches(uint32_t seed, double seconds, double from = 0.1) {
  uint32_t state = seed;
  auto next = [&](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>((state >> 8) % 10000) / 10000.0f;
  };
  std::ostringstream script;
  double t = from, last = 0;
  while (t < seconds) {
    float x = next(-9, 9), y = next(-4.8f, 4.8f);
    script << t << " down world " << x << " " << y << "\n";
    for (int moves = static_cast<int>(next(0, 6)); moves > 0; --moves) {
      t += next(0.01f, 0.08f);
      x += next(-3, 3);
      y += next(-2, 2);
      script << t << " move world " << x << " " << y << "\n";
    }
    t += next(0, 0.1f);
    script << t << (next(0, 1) < 0.9f ? " up\n" : " cancel\n");
    last = t;
    t += next(0, 0.6f);
  }
  return {script.str(), last};
}

}  // namespace playrooms::testing_support
