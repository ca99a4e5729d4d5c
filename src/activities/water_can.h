// WaterCan: on the watering can. Two sliced layers show the water level (the lower part fills
// first, to 0.66; then the upper part, to 0.07), filled while water runs into the can and drained
// upper part first while it pours, both at 0.1 per second. Over the bed the can tilts in 0.5 s and
// pours once the tilt is done; taken away it stops pouring and rights itself. A can taken away
// during the tilt never pours: the tilt is cut short. Only a can in the child's hand pours: let go
// over the bed it rights itself and stands there (its item's touch events tell it).
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/motion/tween.h"

namespace playrooms {

class ParticleEmitter;
class SpriteView;

class WaterCan : public Behaviour {
 public:
  Ref<SpriteView> LowerLayer;  // sliced: its size height is the level in the lower part (0 to 0.66)
  Ref<SpriteView> UpperLayer;  // sliced: its size height is the level in the upper part (0 to 0.07)
  Ref<SceneObject> CanToRotate;  // the part of the can that tilts to pour
  bool IsFilling = false;        // water runs into the can
  bool IsEmpty = false;          // the can is pouring out (true while it pours, despite the name)
  Ref<ParticleEmitter> waterParticles;  // the water that pours out

  // Tilts the can and pours once the tilt is done.
  void WaterPlant();
  // Stops pouring and rights the can; a tilt still running never pours.
  void StopWatering();
  // The child has let go of the can and not taken it again: it stands, it does not pour.
  bool isLetGo() const { return letGo_; }

  void start() override;
  void update() override;

 private:
  void takenUp() { letGo_ = false; }
  void letGo() { letGo_ = true; }

  Tween tilt_;
  bool letGo_ = false;
};

}  // namespace playrooms
