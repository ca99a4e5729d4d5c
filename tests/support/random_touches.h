// A child's random play as an input script: touches anywhere on a room's 1280 x 720 view but on
// the game's own buttons, drags of a few moves, lifts and now and then a cancel, all drawn from
// one seed so that a run can be repeated exactly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace playrooms::testing_support {

struct RandomTouches {
  std::string script;
  double end = 0;  // time of the last event
};

// The corners where every room keeps the game's own round buttons, which lead out of the room's
// play: the settings button at the top right and the character bar's at the bottom left (screen
// pixels, origin bottom left).
inline bool onTheGamesButtons(float x, float y) { return (x > 1110 && y > 550) || (x < 150 && y < 150); }

// How the child plays: a drag has up to `mostMoves` moves, each up to `longestStep` seconds after
// the one before; with `aims` (screen points, the room's props say) a touch begins near one of them
// `aimShare` of the time, else anywhere.
struct TouchStyle {
  int mostMoves = 6;
  float longestStep = 0.08f;
  std::vector<std::pair<float, float>> aims;
  float aimShare = 0;
};

// Touches from `from` seconds on (after a scripted beginning, say) until `seconds`.
inline RandomTouches randomTouches(uint32_t seed, double seconds, double from = 0.1, const TouchStyle& style = {}) {
  uint32_t state = seed;
  auto next = [&](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>((state >> 8) % 10000) / 10000.0f;
  };
  std::ostringstream script;
  double t = from, last = 0;
  while (t < seconds) {
    float x = next(0, 1280), y = next(0, 720);
    if (!style.aims.empty() && next(0, 1) < style.aimShare) {
      const auto& aim = style.aims[static_cast<size_t>(next(0, static_cast<float>(style.aims.size()) - 0.001f))];
      x = aim.first + next(-12, 12);
      y = aim.second + next(-12, 12);
    }
    if (onTheGamesButtons(x, y)) continue;
    script << t << " down " << x << " " << y << "\n";
    for (int moves = static_cast<int>(next(0, static_cast<float>(style.mostMoves))); moves > 0; --moves) {
      t += next(0.01f, style.longestStep);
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

// The same play by `fingers` children at once: each finger touches, drags (longer, so that carries
// overlap) and lifts on a time line of its own, drawn from the seed and its number, and the lines
// are merged in time order; finger 0's lines read as today's, the others name their finger.
inline RandomTouches randomFingerTouches(uint32_t seed, double seconds, int fingers, double from = 0.1,
                                         std::vector<std::pair<float, float>> aims = {}) {
  TouchStyle style;
  style.mostMoves = 14;
  style.longestStep = 0.15f;
  style.aims = std::move(aims);
  style.aimShare = 0.6f;
  struct Line {
    double time;
    int finger, order;
    std::string text;
  };
  std::vector<Line> lines;
  double last = 0;
  for (int f = 0; f < fingers; ++f) {
    RandomTouches own = randomTouches(seed * 7919u + static_cast<uint32_t>(f) * 104729u, seconds, from + 0.05 * f, style);
    last = std::max(last, own.end);
    std::istringstream in(own.script);
    int order = 0;
    for (std::string text; std::getline(in, text);) {
      std::istringstream words(text);
      double t = 0;
      words >> t;
      std::string rest;
      std::getline(words, rest);
      lines.push_back({t, f, order++, f == 0 ? rest : " finger " + std::to_string(f) + rest});
    }
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.time != b.time ? a.time < b.time : a.finger != b.finger ? a.finger < b.finger : a.order < b.order;
  });
  std::ostringstream script;
  for (const Line& l : lines) script << l.time << l.text << "\n";
  return {script.str(), last};
}

}  // namespace playrooms::testing_support
