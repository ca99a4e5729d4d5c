// UiGrid: lays out the active children of its object in rows of equal cells, however wide or tall
// its rect is (a room choice of picture cards). It tries every number of columns and keeps the
// one whose cells come out biggest, never bigger than cellSize and always of its shape; the rows
// are centred in the rect and a short last row is centred under the others. A child placed by
// the grid ignores its own anchors and offsets; its node's position and scale still move and
// scale it about its pivot (a press that pops a card works as before).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/screen_rect.h"

namespace playrooms {

class UiGrid : public Component {
 public:
  Vec2 cellSize{360, 280};  // reference pixels: the largest a cell grows, and its shape
  Vec2 spacing{36, 36};     // reference pixels between cells

  // The cell of child `index` of `count` in `area`, with `scale` screen pixels per reference
  // pixel along x and y.
  ScreenRect cell(const ScreenRect& area, Vec2 scale, int index, int count) const;

  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
