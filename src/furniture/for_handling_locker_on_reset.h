// ForHandlingLockerOnReset: sits on a holder inside a locker (as a rule one of its areas'
// points). An item that arrives there, dropped or put back by a reset, takes the locker's lock
// state within a frame: free while the locker is open, locked while it is closed.
#pragma once

#include "furniture/locker_object.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class ForHandlingLockerOnReset : public Behaviour {
 public:
  Ref<LockerObject> myLocker;
  bool hasChild = false;

  void update() override;
};

}  // namespace playrooms
