// ForFireArea: the fire place. Once wood lies in one of its places, the lighter touching the
// fire place lights the fire; the wood found again a frame later lets it be lit once more.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class ParticleEmitter;

class ForFireArea : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> checkForChild;  // the places where wood can lie
  bool HasWood = false;                        // wood was found in one of the places
  bool CanBurn = false;                        // the lighter may light the fire
  Ref<ParticleEmitter> Fire;                   // the fire

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace playrooms
