// A child's random play as an input script: touches anywhere on a room's 1280 x 720 view but on
// the game's own buttons, drags of a few moves, lifts and now and then a cancel, all drawn from
// one seed so that a run can be repeated exactly.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

namespace playrooms::testing_support {

struct RandomTouches {
  std::string script;
  double end = 0;  // time of the last event
};

// The corners where every room keeps the game's own round buttons, which lead out of the room's
// play: the settings button at the top right and the character bar's at the bottom left (screen
// pixels, origin bottom left).
inline bool onTheGamesButtons(float x, float y) { return (x > 1110 && y > 550) || (x < 150 && y < 150); }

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
    float x = next(0, 1280), y = next(0, 720);
    if (onTheGamesButtons(x, y)) continue;
    script << t << " down " << x << " " << y << "\n";
    for (int moves = static_cast<int>(next(0, 6)); moves > 0; --moves) {
      t += next(0.01f, 0.08f);
      x += next(-216, 216);  // about 3 world units either way
      y += next(-144, 144);
      script << t << " move " << x << " " << y << "\n";
    }
    t += next(0, 0.1f);
    script << t << (next(0, 1) < 0.9f ? " up\n" : " cancel\n");
    last = t;
    t += next(0, 0.6f);
  }
  return {script.str(), last};
}

}  // namespace playrooms::testing_support
