/*
 * Turns contact with the bed into calls on the can and the flower. isTriggered pairs each
 * WaterPlant with one StopWatering, so repeated enters do not restart the tilt.
 */
#include "activities/collision_for_water.h"

#include "activities/mud_digging.h"
#include "activities/water_can.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace playrooms {

namespace {
bool isBed(const Collider& other) { return other.object().tag == "MudArea"; }
}  // namespace

void CollisionForWater::onTriggerEnter(Collider& other) {
  if (!isBed(other)) return;
  if (object().activeSelf() && !isTriggered) {
    WC->WaterPlant();
    isTriggered = true;
  }
}

void CollisionForWater::onTriggerStay(Collider& other) {
  if (!isBed(other)) return;
  // IsEmpty means water is pouring, so the flower does not grow while the can is still tilting.
  if (WC->IsEmpty && isTriggered) {
    MudDigging* bed = other.object().getComponent<MudDigging>();
    if (!bed) throw SetupError(other.object().path() + " is tagged MudArea but has no MudDigging");
    bed->FlowerGrowing();
  }
}

void CollisionForWater::onTriggerExit(Collider& other) {
  if (!isBed(other)) return;
  if (isTriggered) {
    WC->StopWatering();
    isTriggered = false;
  }
}

}  // namespace playrooms
