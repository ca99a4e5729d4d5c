// SwitcherObject: a device a tap switches on and off (a lamp, a tap, a shower, a radio, a fan,
// a drinks machine). It reads the primary pointer itself every frame and tests each press
// against its own box collider, so every switcher under a press switches.
//
// Object mode flips a list of objects between shown and hidden, with a sound that loops while
// on or plays once per tap. Particle mode plays effects and a looping sound while on, or one
// burst per tap whose sound stops after the first effect's duration (one-shot kind). The
// bathroom's two animated objects run while on; the café machine fills the cup under it.
//
// The device's own channel follows the "Volume" preference: silent while sound is switched
// off in the settings, at its own volume otherwise.
#pragma once

#include <vector>

#include "input/touch_claims.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class SwitcherObject : public Behaviour {
 public:
  bool isParticleSystemBased = false;
  std::vector<Ref<SceneObject>> arrayOfToTurnOn;
  bool isAlreadyOn = false;
  std::vector<Ref<ParticleEmitter>> arrayOfParticleSystems;
  bool isParticleLoopBased = true;
  AudioClipRef tappingSound;
  Ref<AudioChannel> audioSourceObject;
  bool touchCount = true;  // the device is off: the next switching turns it on
  bool isTapped = false;
  bool isBathRoom = false;
  bool iscafe = false;
  Ref<SceneObject> s;
  Ref<SceneObject> l;
  Ref<SceneObject> obj;

  void Tapped(Vec3 point);
  void Up();
  void SetAnimOff();
  void CustomCallFromOthers();
  void TurnOffSoundAfterTime(float seconds);

  // Whether sound effects are on: the "Volume" preference is 1, or has never been written (a
  // first run, before the settings write their defaults, has sound on).
  static bool soundEffectsOn();

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  AudioChannel& channel() const { return audioSourceObject.checked(); }
  void startSound();
  void stopSound();
  void playEmitters();
  void stopEmitters();
  void flipObjects();
  void setBathroomAnimations(bool on);
  Sequence silenceAfter(float seconds);
  float firstEmitterDuration() const;

  float onVolume_ = 0.3f;  // the channel's own volume, used while sound is on
  TouchClaim press_;  // the finger that pressed it, until it lifts
};

}  // namespace playrooms
