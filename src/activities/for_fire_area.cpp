/*
 * Polls its places for a child object until one turns up, then stops scanning and sets the burn
 * flag one update later. Lighting the fire clears both flags, which restarts the scan.
 */
#include "activities/for_fire_area.h"

#include "platform/anim/particle_emitter.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace playrooms {

void ForFireArea::start() {
  HasWood = false;
  CanBurn = false;
}

void ForFireArea::update() {
  // Tested before the scan, so wood found now counts from the next update.
  if (!CanBurn && HasWood) {
    CanBurn = true;
    Log::info("left Here");
  }
  if (HasWood) return;
  for (const Ref<SceneObject>& place : checkForChild) {
    if (place->node().childCount() > 0) {
      Log::info("right Here");
      HasWood = true;
      break;
    }
  }
}

void ForFireArea::onTriggerEnter(Collider& other) {
  if (other.object().tag != "Lighter" || !CanBurn) return;
  Log::info("Here");
  Fire->play();
  HasWood = false;
  CanBurn = false;
}

}  // namespace playrooms
