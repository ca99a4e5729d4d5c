// ForHandItemTapped: a tap on what a character holds pulls a draggable item out of it. Each frame
// it reads the primary pointer itself; a press inside its own box hands `ObjectToSwitch` to the
// item mover as if the child had picked it up there, so the item follows the finger from the
// press on and drops like any carried item when the finger lifts.
//
// A press while an item is already held, or while another behaviour holds pick-ups off, pulls
// nothing: taking the item mover's held item from under it would strand that item on the drag
// layer.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

namespace playrooms {

class Interactable;

class ForHandItemTapped : public Behaviour {
 public:
  Ref<Interactable> MyParent;        // the holder, for the scene's own bookkeeping
  Ref<Interactable> ObjectToSwitch;  // the item a tap pulls out

  void start() override;
  void update() override;

  bool tapped() const { return isTapped; }

 private:
  void pullOut(Vec3 finger);

  Ref<BoxCollider> myCollider;
  bool isTapped = false;  // a tap on the area is being held
};

}  // namespace playrooms
