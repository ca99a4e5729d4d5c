/*
 * Ties the can's pouring to its contact with the bed: arriving or staying there runs follow(),
 * which starts or stops the can as it is held or let go, and leaving stops it. isTriggered
 * remembers that the pouring was started from here.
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
  follow();
}

void CollisionForWater::onTriggerStay(Collider& other) {
  if (!isBed(other)) return;
  follow();
  // The can tilts for 0.5 s before IsEmpty turns true, so the flower waits for the water itself.
  if (WC->IsEmpty && isTriggered) {
    MudDigging* bed = other.object().getComponent<MudDigging>();
    if (!bed) throw SetupError(other.object().path() + " is tagged MudArea but has no MudDigging");
    bed->FlowerGrowing();
  }
}

void CollisionForWater::follow() {
  WaterCan& can = *WC;
  if (!isTriggered && !can.isLetGo() && object().activeSelf()) {
    can.WaterPlant();
    isTriggered = true;
  } else if (isTriggered && can.isLetGo()) {
    can.StopWatering();  // let go over the bed: it stands upright there, it does not pour
    isTriggered = false;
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
