// SoundManager: the scene's shared sound player. One channel for overlapping one-shot effects,
// one for a single looping sound, and the clips several behaviours share. The current player is
// found through the world's game state (`SoundManager::shared(world).instance`).
#pragma once

#include <vector>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class World;

class SoundManager : public Behaviour {
 public:
  struct Shared {
    Ref<SoundManager> instance;  // the sound player created last
  };
  static Shared& shared(World& world);
  // The scene's sound player; a set-up error when the scene has none.
  static SoundManager& in(World& world) { return *shared(world).instance; }

  Ref<AudioChannel> effectSource;
  Ref<AudioChannel> loopSource;
  AudioClipRef buttonClick;
  AudioClipRef SelectClick;
  AudioClipRef hitPSEffect;
  std::vector<AudioClipRef> arrayOfCheerUps;

  void PlayEffect(const AudioClipRef& x);
  void PlayLoop(const AudioClipRef& x);
  void StopLoop();
  void PlayCherUp();

  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
