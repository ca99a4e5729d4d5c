#include "activities/for_fire_area.h"

#include "items/own_channel.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace playrooms {

namespace {
constexpr float kFireVolume = 0.5f;  // the crackle sits under the garden's other sounds
}  // namespace

void ForFireArea::start() {
  HasWood = false;
  CanBurn = false;
  if (fireSound) fireChannel_ = addLoopChannel(object(), kFireVolume);
}

bool ForFireArea::woodInAPlace() const {
  for (const Ref<SceneObject>& place : checkForChild)
    if (place->node().childCount() > 0) return true;
  return false;
}

void ForFireArea::update() {
  if (!CanBurn && HasWood) {
    CanBurn = true;
    Log::debug("Fire place " + object().path() + ": the wood is in, a lighter can light it");
  }
  if (!woodInAPlace()) {
    // Nothing left to burn: the flames die down and the crackle stops.
    HasWood = CanBurn = false;
    if (Fire->isPlaying()) {
      Fire->stop();
      stopAndClear(fireChannel_);
    }
    return;
  }
  if (HasWood) return;
  Log::debug("Fire place " + object().path() + ": wood lies on the stones");
  HasWood = true;
}

void ForFireArea::onTriggerEnter(Collider& other) { light(other); }

void ForFireArea::onTriggerStay(Collider& other) {
  // A lighter already over the pit when the wood arrives lights it too, once.
  if (!Fire->isPlaying()) light(other);
}

void ForFireArea::light(Collider& other) {
  if (other.object().tag != "Lighter" || !CanBurn) return;
  Log::debug("Fire place " + object().path() + ": lit by " + other.object().path());
  Fire->play();
  if (fireChannel_ && !fireChannel_->isPlaying()) {
    fireChannel_->clip = fireSound;
    fireChannel_->play();
  }
  HasWood = false;
  CanBurn = false;
}

}  // namespace playrooms
