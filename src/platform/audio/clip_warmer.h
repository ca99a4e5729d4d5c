// ClipWarmer: synthesises clips between frames, without a thread, oldest request first, so that
// a sound is usually ready before its first play. Each warm() call does a small, fixed amount of
// synthesis, a slice of a clip at a time, so no frame waits long for sounds nobody has played
// yet. Work is counted in voice samples (see Synthesis::run), not in time, so that what is ready
// in which frame is the same on every machine and every run. Used only with a sound device:
// without one nothing needs samples.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace playrooms {

class ClipWarmer {
 public:
  // Queues the clips not made yet, after those already waiting; a clip already queued keeps its
  // place.
  void add(const std::vector<AudioClipRef>& clips);
  // Synthesises about `work` voice samples from the front of the queue (a clip finished
  // meanwhile by a play is simply dropped). True while clips are still waiting.
  bool warm(size_t work);
  // A clip a play needs now: made at once when at most `maxWork` of it is left (true); otherwise
  // it goes first in line, to be finished by the next warm() calls (false).
  bool makeNow(const AudioClipRef& clip, size_t maxWork);
  size_t waiting() const { return queue_.size(); }

 private:
  std::deque<AudioClipRef> queue_;
};

}  // namespace playrooms
