// What the audio system asks of a sound device. The system keeps the truth (what plays, where
// in the clip, whether it ended); a backend only mirrors it on real hardware. Headless runs
// have none.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace playrooms {

using VoiceId = uint64_t;  // 0: the device could not play it

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` at `volume` (0..1); looping until stopped when `loop`.
  virtual VoiceId start(const AudioClipRef& clip, bool loop, float volume) = 0;
  // Each of these ignores a voice that has already ended.
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual bool isSounding(VoiceId voice) const = 0;
  // Once a frame, on the main thread.
  virtual void update() {}
};

}  // namespace playrooms
