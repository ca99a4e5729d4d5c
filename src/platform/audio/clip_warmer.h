// ClipWarmer: synthesises clips on a worker thread, oldest request first, so that a sound is
// usually ready before its first play. A play that comes first synthesises its own clip at
// once (AudioClip::pcm), or waits for the worker if it is already on that clip; nothing else
// is ever waited for. Used only with a sound device: without one nothing needs samples.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace playrooms {

class ClipWarmer {
 public:
  ClipWarmer();
  // Stops once the clip in hand is done; clips still queued stay lazy.
  ~ClipWarmer();
  ClipWarmer(const ClipWarmer&) = delete;
  ClipWarmer& operator=(const ClipWarmer&) = delete;

  void add(std::vector<AudioClipRef> clips);

 private:
  void run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<AudioClipRef> queue_;
  std::jthread thread_;  // last: it starts once the members it uses exist
};

}  // namespace playrooms
