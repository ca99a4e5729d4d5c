#include "furniture/touch_claim.h"

#include "input/camera_controller.h"
#include "items/item_mover.h"

namespace playrooms {

void TouchClaim::take(World& world, bool pickUps) {
  CameraController::shared(world).stop = true;
  camera_ = true;
  if (pickUps) {
    ItemMover::shared(world).stop = true;
    mover_ = true;
  }
}

void TouchClaim::release(World& world) {
  CameraController::shared(world).stop = false;
  ItemMover::shared(world).stop = false;
  camera_ = mover_ = false;
}

void TouchClaim::giveBack(World& world) {
  if (camera_) CameraController::shared(world).stop = false;
  // Only while nothing is held: a drag in progress owns the pick-up switch then.
  if (mover_ && !ItemMover::shared(world).selectedItem) ItemMover::shared(world).stop = false;
  camera_ = mover_ = false;
}

}  // namespace playrooms
