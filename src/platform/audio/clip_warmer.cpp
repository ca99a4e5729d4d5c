/*
 * Keeps one queue of unfinished clips, which warm() works through from the front and makeNow()
 * reorders when a play cannot wait its turn.
 */
#include "platform/audio/clip_warmer.h"

#include <algorithm>

namespace playrooms {

void ClipWarmer::add(const std::vector<AudioClipRef>& clips) {
  for (const AudioClipRef& clip : clips)
    if (clip && !clip->synthesised() && std::find(queue_.begin(), queue_.end(), clip) == queue_.end())
      queue_.push_back(clip);
}

bool ClipWarmer::warm(size_t work) {
  while (!queue_.empty() && work > 0) {
    const AudioClipRef& clip = queue_.front();
    const size_t before = clip->workLeft();
    const bool done = clip->synthesiseSome(work);
    // Charges at least 1 a pass, so a clip that a play has already finished, with 0 left before
    // and after, still uses up work. The outer min keeps the unsigned budget from wrapping below
    // zero.
    work -= std::min(work, std::max<size_t>(before - clip->workLeft(), 1));
    if (done) queue_.pop_front();
  }
  return !queue_.empty();
}

bool ClipWarmer::makeNow(const AudioClipRef& clip, size_t maxWork) {
  if (!clip || clip->synthesised()) return true;
  auto queued = std::find(queue_.begin(), queue_.end(), clip);
  if (clip->workLeft() <= maxWork) {
    clip->pcm();
    if (queued != queue_.end()) queue_.erase(queued);
    return true;
  }
  if (queued != queue_.end()) queue_.erase(queued);
  queue_.push_front(clip);
  return false;
}

}  // namespace playrooms
