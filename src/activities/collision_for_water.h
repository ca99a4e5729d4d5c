// CollisionForWater: a trigger that moves with the watering can. Meeting the bed (tagged
// MudArea) it starts the can pouring; while the can pours over the bed the flower grows each
// physics step; leaving the bed stops the pouring. A can let go over the bed stops pouring and
// rights itself; taken up again there it pours again.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class WaterCan;

class CollisionForWater : public Behaviour {
 public:
  bool isTriggered = false;  // the can is over a bed and watering has been started
  Ref<WaterCan> WC;          // the can this trigger belongs to

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  // Starts or stops the pouring as the can is held or let go over the bed.
  void follow();
};

}  // namespace playrooms
