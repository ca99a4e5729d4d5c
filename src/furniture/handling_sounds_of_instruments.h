// HandlingSoundsOfInstruments: a holder (a stand, a stage spot) that plays its music while an
// instrument stands on it and the "Music" preference is on. The preference is read when an
// instrument arrives and when the holder is enabled, not every frame.
//
// With `isPlayOnAwake` the music runs from scene start at volume 0 and is only faded in and
// out, so an instrument placed later joins it mid-way; otherwise it is started and stopped.
#pragma once

#include "platform/audio/audio_channel.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class HandlingSoundsOfInstruments : public Behaviour {
 public:
  Ref<AudioChannel> myAudio;  // the music; the holder's own channel when the scene leaves it empty
  bool hasChild = false;      // an instrument stood on the holder at the last frame
  bool isPlayOnAwake = true;

  void onEnable() override;
  void start() override;
  void update() override;

 private:
  AudioChannel& channel();
  static bool musicOn();
};

}  // namespace playrooms
