#include "furniture/furniture_input.h"

#include "input/game_manager.h"
#include "input/sound_manager.h"
#include "input/touch_claims.h"
#include "items/item_mover.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/core/world.h"

namespace playrooms {

Vec2 touchWorldPoint(World& world, Vec3 screenPosition) {
  Camera* camera = Camera::main(world);
  if (!camera) throw SetupError("the scene has no main camera to place the touch with");
  Vec3 p = camera->screenToWorldPoint(screenPosition);
  return {p.x, p.y};
}

bool furnitureMayTakeTouch(World& world) {
  return !GameManager::sceneCovered(world) && !ItemMover::shared(world).selectedItem;
}

bool furnitureMayTakeTouch(World& world, const TouchClaim& press, int finger) {
  if (GameManager::sceneCovered(world) || press.held()) return false;
  if (finger == world.input().pointerFinger()) return !ItemMover::shared(world).selectedItem;
  ItemMover* mover = ItemMover::shared(world).instance.get();
  return !mover || !mover->heldBy(finger);
}

void claimPress(TouchClaim& claim, const Component& owner, bool pickUps, int finger) {
  World& world = owner.object().world();
  if (finger == -2) finger = world.input().pointerFinger();
  claim.take(owner, finger, pickUps ? ClaimHolds::both : ClaimHolds::panning, "press");
}

void endPress(TouchClaim& press, int finger) {
  if (press.held() && press.finger() == finger) press.end();
}

void playFurnitureEffect(World& world, const AudioClipRef& clip) {
  if (!clip) return;
  SoundManager::in(world).PlayEffect(clip);
}

}  // namespace playrooms
