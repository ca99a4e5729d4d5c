// InteractableEventHandler: an add-on that comes alive while its item is held (a sugar pourer
// that tips over and pours grains with a pouring sound). On pick-up the item turns to
// `rotationAngle` over 0.5 s, the grains play and the sound loops on the shared loop channel;
// on release it turns back to where it started over 0.2 s and both stop.
//
// The two turns never overlap: each kills the other's tween first, so a quick release does not
// leave the item tipped by a tip that outlasts the turn back.
#pragma once

#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/motion/tween.h"

namespace playrooms {

class Interactable;

class InteractableEventHandler : public Behaviour {
 public:
  float rotationAngle = 0;  // degrees about the screen axis while held
  float initialAngle = 0;   // the item's angle before the first frame (0 to 360); turned back to
  Ref<ParticleEmitter> grainPS;
  AudioClipRef soundToPlay;

  void StartEffect();
  void EndEffect();

  void start() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Interactable* item() const;
  // Turns the item to `angle` in `seconds`, ending the turn still running.
  void turnTo(float angle, float seconds);
  Tween turn_;
};

}  // namespace playrooms
