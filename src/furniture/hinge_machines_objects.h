// HingeMachinesObjects: a jointed machine the child drags (a garden crane, a pump handle). The
// drag moves the target of the machine's hinge chain, which the platform's CCD solver bends
// toward; with a focus point the machine also turns, smoothly, to face it. The pan is held off
// from press to release.
#pragma once

#include "input/touch_claims.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace playrooms {

class HingeMachinesObjects : public Behaviour {
 public:
  Vec3 offset;          // the machine's position minus the chain target's, at the press
  Vec3 curScreenPoint;  // the pointer at the last drag frame, screen units
  Vec3 curPosition;     // where the chain target was put at the last drag frame
  Ref<Node> IK_CCD;     // the chain's target
  Ref<Node> focusPoint;  // optional: what the machine turns to face while dragged

  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  TouchClaim press_;  // the finger that pressed it, until it lifts
};

}  // namespace playrooms
