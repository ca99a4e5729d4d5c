/*
 * Passes clips from add() through a locked queue to one worker thread, which synthesises them in
 * order.
 */
#include "platform/audio/clip_warmer.h"

namespace playrooms {

ClipWarmer::ClipWarmer() : thread_([this](std::stop_token stop) { run(stop); }) {}

ClipWarmer::~ClipWarmer() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void ClipWarmer::add(std::vector<AudioClipRef> clips) {
  {
    std::lock_guard lock(mutex_);
    for (auto& clip : clips)
      if (clip && !clip->synthesised()) queue_.push_back(std::move(clip));
  }
  wake_.notify_one();
}

void ClipWarmer::run(std::stop_token stop) {
  while (true) {
    AudioClipRef clip;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;  // stopped
      // The lock covers only taking the clip out; synthesis runs after it is released, so add()
      // never has to wait for a clip to be made.
      clip = std::move(queue_.front());
      queue_.pop_front();
    }
    clip->pcm();  // the clip's own once-only synthesis: a play asking meanwhile waits for it
  }
}

}  // namespace playrooms
