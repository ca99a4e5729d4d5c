/*
 * Watches its holder's child count each frame and gives a newly arrived item the locker's open or
 * closed state as its drag permission.
 */
#include "furniture/for_handling_locker_on_reset.h"

#include "items/interactable.h"
#include "platform/core/scene_object.h"

namespace playrooms {

void ForHandlingLockerOnReset::update() {
  Node& holder = node();
  if (!hasChild && holder.childCount() > 0) {
    hasChild = true;
    SceneObject& first = holder.child(0).object();
    Interactable* item = first.getComponent<Interactable>();
    if (!item) throw SetupError(first.path() + " is on a locker's holder but is no item");
    // Written only on arrival, so later changes stay in place.
    item->isAllowToDrag = myLocker->CurrentState() == lockerState::open;
  } else if (hasChild && holder.childCount() == 0) {
    hasChild = false;
  }
}

}  // namespace playrooms
