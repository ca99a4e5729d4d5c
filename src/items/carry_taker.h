// CarryTaker: something besides the drop search that takes a carried item let go over it: the
// open character bar takes a character back. The first finger's release reaches such a taker
// through the touch dispatcher's ended event (the taker's own touch handler); a taker also
// registers with the item mover, which offers it what the other fingers let go and where a tap
// sends an item carried by taps.
#pragma once

#include "platform/core/math.h"

namespace playrooms {

class Interactable;

class CarryTaker {
 public:
  // Whether `item`, let go at world point `at`, is this taker's to take.
  virtual bool takesAt(Interactable& item, Vec3 at) = 0;
  // Takes `item`, ending its hold (the item mover's handOver).
  virtual void take(Interactable& item) = 0;

 protected:
  ~CarryTaker() = default;
};

}  // namespace playrooms
