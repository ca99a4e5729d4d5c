/*
 * Picks the column count by trial, then places one cell from its index alone. Nothing is stored,
 * so siblings line up only when each call gets the same area, scale and count.
 */
#include "platform/ui/ui_grid.h"

#include <algorithm>
#include <cmath>

namespace playrooms {

ScreenRect UiGrid::cell(const ScreenRect& area, Vec2 scale, int index, int count) const {
  if (count <= 0 || cellSize.x <= 0 || cellSize.y <= 0) return {area.x, area.y, 0, 0};
  const float gapX = std::max(0.0f, spacing.x) * scale.x, gapY = std::max(0.0f, spacing.y) * scale.y;
  const float fullW = cellSize.x * scale.x, fullH = cellSize.y * scale.y;
  // The number of columns that gives the biggest cells (the fewest columns among equals).
  int columns = 1;
  float best = -1;
  for (int c = 1; c <= count; ++c) {
    const int rows = (count + c - 1) / c;
    const float w = (area.width - gapX * static_cast<float>(c - 1)) / static_cast<float>(c);
    const float h = (area.height - gapY * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    // Five default cells in 800 x 600 at scale 1 give about 0.63 for two columns, 0.67 for three
    // and 0.48 for four, so three win.
    const float k = std::min({w / fullW, h / fullH, 1.0f});
    if (k > best + 1e-6f) {
      best = k;
      columns = c;
    }
  }
  // Gaps wider than the area can make best negative; the cells then get zero size instead of
  // turning inside out.
  const float k = std::max(0.0f, best);
  const float w = fullW * k, h = fullH * k;
  const int rows = (count + columns - 1) / columns;
  const int row = index / columns, col = index % columns;
  const int inRow = row == rows - 1 ? count - row * columns : columns;
  const float rowWidth = w * static_cast<float>(inRow) + gapX * static_cast<float>(inRow - 1);
  const float gridHeight = h * static_cast<float>(rows) + gapY * static_cast<float>(rows - 1);
  const float x = area.x + (area.width - rowWidth) / 2 + static_cast<float>(col) * (w + gapX);
  const float top = area.y + (area.height + gridHeight) / 2;
  // y runs upward, so row 0 hangs from the top.
  return {x, top - static_cast<float>(row + 1) * h - static_cast<float>(row) * gapY, w, h};
}

}  // namespace playrooms
