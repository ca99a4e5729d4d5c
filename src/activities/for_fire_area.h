// ForFireArea: the fire place. Once wood lies in one of its places, the lighter touching the
// fire place (brought to it, or held over it) lights the fire; the wood found again a frame later
// lets it be lit once more. Taking the last wood out puts the fire out. Its optional sound loops
// on a channel of its own while the fire burns.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class AudioChannel;
class ParticleEmitter;

class ForFireArea : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> checkForChild;  // the places where wood can lie
  bool HasWood = false;                        // wood was found in one of the places
  bool CanBurn = false;                        // the lighter may light the fire
  Ref<ParticleEmitter> Fire;                   // the fire
  AudioClipRef fireSound;                      // loops while the fire burns; none for silence

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;

 private:
  bool woodInAPlace() const;
  void light(Collider& other);

  Ref<AudioChannel> fireChannel_;  // made at start when there is a sound
};

}  // namespace playrooms
