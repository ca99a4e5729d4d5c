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
  if (!CanBurn && HasWood) {
    CanBurn = true;
    Log::debug("Fire place " + object().path() + ": the wood is in, a lighter can light it");
  }
  if (HasWood) return;
  for (const Ref<SceneObject>& place : checkForChild) {
    if (place->node().childCount() > 0) {
      Log::debug("Fire place " + object().path() + ": wood found in " + place->path());
      HasWood = true;
      break;
    }
  }
}

void ForFireArea::onTriggerEnter(Collider& other) {
  if (other.object().tag != "Lighter" || !CanBurn) return;
  Log::debug("Fire place " + object().path() + ": lit by " + other.object().path());
  Fire->play();
  HasWood = false;
  CanBurn = false;
}

}  // namespace playrooms
