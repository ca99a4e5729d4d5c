// SoundManager: the scene's shared sound player. One channel for overlapping one-shot effects,
// one for a single looping sound, and the clips several behaviours share.
#pragma once

#include <vector>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class SoundManager : public Behaviour {
 public:
  static inline Ref<SoundManager> instance;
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

  static void resetStatics() { instance.reset(); }
};

}  // namespace playrooms
