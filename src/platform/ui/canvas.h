// Canvas: the root of a screen-space UI overlay. Everything under it is laid out in screen
// pixels and drawn above the scene; canvases draw by sortingOrder (higher on top), equal ones
// in creation order. A canvas nested in another starts an overlay of its own.
//
// Scaling: layout is authored in reference pixels for a 1280 x 720 screen and scaled by height,
// so one reference pixel is screen height / referenceHeight pixels at any aspect. Wider screens
// get more room at the sides, not bigger buttons. While the platform covers a strip along the top
// (a banner ad), the canvas is the screen below the strip and its height is what scales.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/screen_rect.h"

namespace playrooms {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  // Lay the children out in the safe area rather than the whole screen.
  bool useSafeArea = false;
  Vec2 referenceResolution{1280, 720};

  // Screen pixels per reference pixel.
  float scaleFactor() const;
  // The rect children are anchored in.
  ScreenRect rootRect() const;

  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
