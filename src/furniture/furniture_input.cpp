/*
 * These stateless helpers look up the camera, the hand, the input or the sound manager from the
 * world on each call, so nothing is cached between touches or scenes.
 */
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

void claimPress(TouchClaim& claim, const Component& owner, bool pickUps) {
  World& world = owner.object().world();
  // The finger is read at the moment of the call, so this belongs in the press handling itself,
  // while the pointer still stands for that touch.
  claim.take(owner, world.input().pointerFinger(), pickUps ? ClaimHolds::both : ClaimHolds::panning, "press");
}

void playFurnitureEffect(World& world, const AudioClipRef& clip) {
  if (!clip) return;
  SoundManager::in(world).PlayEffect(clip);
}

}  // namespace playrooms
