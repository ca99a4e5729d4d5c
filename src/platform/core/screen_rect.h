// A rectangle in screen pixels, origin bottom left, y up: what UI layout produces.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace playrooms {

struct Screen;

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  // Edges count as inside; an empty rect holds nothing.
  bool contains(Vec2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  static ScreenRect fromMinMax(Vec2 lo, Vec2 hi) {
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
  }
  bool operator==(const ScreenRect&) const = default;
};

// The whole screen, and the safe area (the whole screen when the screen gives none).
ScreenRect screenRect(const Screen& screen);
ScreenRect safeAreaRect(const Screen& screen);
// The part of the screen the game lays itself out in: all of it below a covered top strip.
ScreenRect gameRect(const Screen& screen);

}  // namespace playrooms
