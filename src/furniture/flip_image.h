// FlipImage: a card that turns about its vertical axis for ever, face and back in turn, in
// steps of 10 degrees at least one frame apart. The sprite changes exactly when the card is
// edge-on. Its rotation is always (0, angle, 0), whatever the scene set.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class SpriteView;

class FlipImage : public Behaviour {
 public:
  Ref<SpriteView> rend;
  Sprite faceSprite;
  Sprite backSprite;  // shown at the start
  bool facedUp = false;

  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Sequence RotateCard();
};

}  // namespace playrooms
