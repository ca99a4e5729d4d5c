// ForBublleMachine: the bubble machine. An item tagged Blue, Red, Purple or Green touching its
// trigger gives the bubbles that come next that colour; bubbles in the air keep theirs.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace playrooms {

class ParticleEmitter;

class ForBublleMachine : public Behaviour {
 public:
  Ref<ParticleEmitter> myBubbles;  // the bubbles
  Color BlueColor;                 // the bubbles' colour after an item tagged Blue
  Color RedColor;                  // after an item tagged Red
  Color PurpleColor;               // after an item tagged Purple
  Color GreenColor;                // after an item tagged Green

  void onTriggerEnter(Collider& other) override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
