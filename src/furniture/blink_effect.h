// BlinkEffect: a sprite that vanishes and comes back at random moments, each state lasting a
// random 0 to 1 s (a twinkling star, a blinking toy's eye). The sprite is tinted plain white
// while shown, whatever tint the scene gave it.
//
// Enabling and the first frame each start a chain, so at scene start two chains run side by
// side until the object is first deactivated.
#pragma once

#include "platform/core/component.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class BlinkEffect : public Behaviour {
 public:
  float time = 0;  // the last random wait, in seconds

  void onEnable() override;
  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Sequence blinkEffect();
  void setAlpha(float alpha);
};

}  // namespace playrooms
