// Another behaviour holding the touch, for the tests of those who must respect it: as while a
// dropped prop is still settling (pick-ups held off) or a piece of furniture is pressed
// (panning held off). The claim is owned by a plain component of its own, so it ends only
// when the test releases it, or when its object goes.
#pragma once

#include "input/touch_claims.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms::testing_support {

class OtherHold : public Behaviour {
 public:
  TouchClaim claim;
  bool wantsFrameCalls() const override { return false; }
};

inline OtherHold& otherHold(World& world) {
  if (SceneObject* o = world.find("OtherHold"))
    if (auto* hold = o->getComponent<OtherHold>()) return *hold;
  return world.createObject("OtherHold").addComponent<OtherHold>();
}

inline void holdOff(World& world, ClaimHolds holds = ClaimHolds::pickUps) {
  OtherHold& hold = otherHold(world);
  hold.claim.take(hold, kNoFinger, holds, "a test's hold");
}

inline void releaseHold(World& world) { otherHold(world).claim.end(); }

}  // namespace playrooms::testing_support
