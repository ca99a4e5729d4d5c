// ThreadHandler: a press on it lifts every thread line of the scene (objects tagged "Thread") to
// the drag layer, above everything, for good: a kite's string then stays in front of the room.
#pragma once

#include "platform/core/component.h"

namespace playrooms {

class ThreadHandler : public Behaviour {
 public:
  void onPointerDown() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
