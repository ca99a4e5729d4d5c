// UiRect: where a UI element sits, anchored by fractions of its parent's rect.
//
//   min corner = parent.min + parent.size * anchorMin + offsetMin * scale
//   max corner = parent.min + parent.size * anchorMax + offsetMax * scale
//
// Offsets are in reference pixels (see Canvas). Equal anchors pin a fixed-size box to one
// point; anchors (0,0)-(1,1) stretch it with the parent. The parent is the nearest ancestor
// with a UiRect, else the canvas. The node's local position moves the rect by that many
// reference pixels and its local scale scales it, and everything under it, about `pivot`
// (tweens on UI nodes work this way); rotation is ignored. With fitToSafeArea the anchors are
// taken in the screen's safe area instead of the parent rect, so the default anchors make
// the rect exactly the safe area. A plain object with no UiRect takes its parent's rect.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace playrooms {

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offsetMin{-50, -50};
  Vec2 offsetMax{50, 50};
  Vec2 pivot{0.5f, 0.5f};
  bool fitToSafeArea = false;

  // Sets anchors that stretch over the whole parent with no offsets.
  void stretchToParent();
  // Pins a box of `size` reference pixels at `anchor`, its centre `position` pixels from it.
  void pin(Vec2 anchor, Vec2 position, Vec2 size);

  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
