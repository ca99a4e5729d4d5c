// UiImage: a sprite (or a flat colour when there is none) filling its UiRect. With sliced set,
// the sprite's borders keep their size (one sprite pixel = one reference pixel) and only the
// middle stretches. raycastTarget decides whether touches stop here; with it off, touches go
// through to whatever lies below, UI or scene.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/sprite.h"

namespace playrooms {

class UiImage : public Component {
 public:
  Sprite sprite;
  Color color;
  bool raycastTarget = true;
  bool sliced = false;

  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
