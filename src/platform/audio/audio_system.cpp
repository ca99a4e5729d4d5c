/*
 * Does the bookkeeping first and the device second: positions and endings come from clip durations
 * in advance(), and device voices follow, with 0 meaning no voice. Channels call in to play, stop
 * or pause; phase() does the rest in frame order, first time, then pending automatic starts, then
 * volumes, warming and late starts. Both sides share sounding_, a weak list that track() adds to
 * and sync() prunes, and a channel that is not in it neither advances nor ends.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_channel.h"
#include "platform/core/scene_object.h"

namespace playrooms {

namespace {
// A soak must not grow the record without bound; the dump only needs the recent past.
constexpr size_t kMaxRecords = 20000;

const char* modeOf(bool loop) { return loop ? "loop" : "once"; }

// Skips channels that are gone or destroyed. The cast relies on the list holding nothing but
// AudioChannels, which is what track() puts there.
template <class F>
void forEachChannel(std::vector<std::weak_ptr<Component>>& list, F&& f) {
  // f may stop channels, which never adds to `list`; copying keeps the walk safe anyway.
  auto copy = list;
  for (auto& weak : copy)
    if (auto c = weak.lock(); c && !c->isDestroyed()) f(static_cast<AudioChannel&>(*c));
}
}  // namespace

// Lets the device go before the other members; by declaration order it would outlive warmer_ and
// the records.
AudioSystem::~AudioSystem() { backend_.reset(); }

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  // Voices of the old device are gone; loops that run on carry on, on the new one.
  forEachChannel(sounding_, [&](AudioChannel& c) {
    for (auto& s : c.oneShots_) s.voice = 0, s.awaitingSamples = false;
    if (c.main_) {
      c.main_->voice = 0;
      c.main_->awaitingSamples = false;
      if (c.main_->loop && !c.main_->paused) startSound(c, *c.main_);
    }
    c.appliedVolume_ = c.effectiveVolume();
  });
}

VoiceId AudioSystem::startVoice(const AudioClipRef& clip, bool loop, float volume) {
  return backend_ && clip ? backend_->start(clip, loop, volume) : 0;
}

void AudioSystem::startSound(AudioChannel& c, AudioChannel::Sound& s) {
  s.awaitingSamples = false;
  if (!backend_ || !s.clip) return;
  // A clip with too much left to make moves to the front of the warmer's queue, and the sound
  // stays marked until startAwaitedSounds() finds its samples. Its position advances meanwhile, so
  // a short wait does not change when it ends.
  if (!warmer_.makeNow(s.clip, kPlayNowWork)) {
    s.awaitingSamples = true;
    return;
  }
  s.voice = startVoice(s.clip, s.loop, c.effectiveVolume(s.scale));
  // A sound may have been paused while it waited for samples, when there was no voice to pause.
  if (s.voice && s.paused) backend_->setPaused(s.voice, true);
}

void AudioSystem::startAwaitedSounds() {
  forEachChannel(sounding_, [&](AudioChannel& c) {
    auto start = [&](AudioChannel::Sound& s) {
      // The check on the samples comes first because startSound() would otherwise spend play-now
      // work on the clip, or push it to the front of the queue, every frame.
      if (s.awaitingSamples && s.clip->synthesised()) startSound(c, s);
    };
    if (c.main_) start(*c.main_);
    for (auto& s : c.oneShots_) start(s);
  });
}

void AudioSystem::stopVoice(VoiceId v) {
  if (backend_ && v) backend_->stop(v);
}

void AudioSystem::track(AudioChannel& c) {
  // A channel listed twice would be advanced twice a frame and its sounds would end in half their
  // time.
  if (c.tracked_) return;
  c.tracked_ = true;
  sounding_.push_back(c.sharedFromBase());
}

void AudioSystem::record(AudioChannel& c, const char* action, const AudioClipRef& clip, const char* mode, float scale) {
  // Drops the older half in one go: at 20000 rows the first 10000 are erased, so the costly shift
  // comes once in 10000 records and not with each one.
  if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
  AudioRecord r;
  r.time = world_.time().time;
  r.action = action;
  r.channel = c.object().path();
  r.clip = clip ? clip->path : std::string();
  r.mode = mode;
  r.volume = std::clamp(c.volume, 0.0f, 1.0f) * scale;
  r.mute = c.mute || (effectsMuted_ && !c.isMusic);
  records_.push_back(std::move(r));
}

void AudioSystem::play(AudioChannel& c) {
  // An explicit play before the Sequences phase replaces the automatic one; left set, the flag
  // would make runAutoPlays() restart the clip.
  c.autoPlayPending_ = false;
  if (c.main_) stopVoice(c.main_->voice);
  c.main_.reset();
  // Recorded before the clip is checked, so a play without a clip leaves a row too, with an empty
  // clip. The clip that this play replaces gets no stop row.
  record(c, "play", c.clip, modeOf(c.loop), 1);
  if (!c.clip) return;  // a channel without a clip plays nothing
  c.main_ = AudioChannel::Sound{};
  c.main_->clip = c.clip;
  c.main_->loop = c.loop;
  startSound(c, *c.main_);
  c.appliedVolume_ = c.effectiveVolume();
  track(c);
}

void AudioSystem::playOneShot(AudioChannel& c, const AudioClipRef& clip, float scale) {
  AudioChannel::Sound& s = c.oneShots_.emplace_back(AudioChannel::Sound{});
  s.clip = clip;
  s.scale = std::max(scale, 0.0f);
  startSound(c, s);
  // With no other sound on the channel, no voice has an older volume, so the current one counts as
  // applied. Otherwise appliedVolume_ is left alone, so that sync() still notices a change the
  // other voices have not received.
  if (!c.main_ && c.oneShots_.size() == 1) c.appliedVolume_ = c.effectiveVolume();
  record(c, "oneShot", clip, "oneShot", s.scale);
  track(c);
}

void AudioSystem::stop(AudioChannel& c, bool explicitCall) {
  bool sounding = c.main_ || !c.oneShots_.empty();
  if (!explicitCall && !sounding) return;
  // Mode and clip are read before the reset below, which would lose what was stopped.
  const char* mode = c.main_ ? modeOf(c.main_->loop) : !c.oneShots_.empty() ? "oneShot" : "";
  AudioClipRef clip = c.main_ ? c.main_->clip : c.clip;
  if (c.main_) stopVoice(c.main_->voice);
  for (auto& s : c.oneShots_) stopVoice(s.voice);
  c.main_.reset();
  c.oneShots_.clear();
  record(c, "stop", clip, mode, 1);
}

void AudioSystem::setPaused(AudioChannel& c, bool paused) {
  bool changed = false;
  auto apply = [&](AudioChannel::Sound& s) {
    // Sounds already in the wanted state are skipped, so a repeated pause reaches no voice and
    // adds no row.
    if (s.paused == paused) return;
    s.paused = paused;
    changed = true;
    if (backend_ && s.voice) backend_->setPaused(s.voice, paused);
  };
  if (c.main_) apply(*c.main_);
  for (auto& s : c.oneShots_) apply(s);
  if (changed) record(c, paused ? "pause" : "unpause", c.main_ ? c.main_->clip : c.clip,
                      c.main_ ? modeOf(c.main_->loop) : "oneShot", 1);
}

void AudioSystem::setEffectsMuted(bool muted) {
  if (muted == effectsMuted_) return;
  effectsMuted_ = muted;
  forEachChannel(sounding_, [&](AudioChannel& c) { applyVolume(c); });
}

void AudioSystem::applyVolume(AudioChannel& c) {
  c.appliedVolume_ = c.effectiveVolume();
  if (!backend_) return;
  if (c.main_ && c.main_->voice) backend_->setVolume(c.main_->voice, c.effectiveVolume());
  for (auto& s : c.oneShots_)
    if (s.voice) backend_->setVolume(s.voice, c.effectiveVolume(s.scale));
}

void AudioSystem::requestAutoPlay(AudioChannel& c) {
  if (c.autoPlayPending_) return;
  c.autoPlayPending_ = true;
  autoPlay_.push_back(c.sharedFromBase());
}

void AudioSystem::phase(World& world, FramePhase phase) {
  switch (phase) {
    case FramePhase::Pointer:
      // First moment of the frame: sounds started last frame have now run this long.
      advance(world.time().unscaledDeltaTime);
      if (backend_) backend_->update();
      break;
    case FramePhase::Sequences: runAutoPlays(); break;
    // The order matters: sync() first drops clips that were swapped out, then warming makes
    // samples, and awaited sounds start last, so a clip finished in this frame is heard from this
    // frame on.
    case FramePhase::Render:
      sync();
      warmNewClips();
      startAwaitedSounds();
      break;
    default: break;
  }
}

void AudioSystem::warmNewClips() {
  if (!backend_) return;
  // Comparing the number avoids walking the whole cache every frame when nothing was loaded.
  if (AudioLibrary::generation() != warmedGeneration_) {
    warmedGeneration_ = AudioLibrary::generation();
    warmer_.add(AudioLibrary::unsynthesised());
  }
  if (warmer_.waiting() > 0) warmer_.warm(kWarmWork);
}

void AudioSystem::advance(double dt) {
  // Tells whether a sound is over, moving its position on the way, so it must run once per sound
  // and frame. A sound without a clip has length 0 and ends at once, even when it loops.
  auto ended = [dt](AudioChannel::Sound& s) {
    if (s.paused) return false;
    double length = s.clip ? s.clip->duration : 0;
    s.position += dt;
    if (s.position < length) return false;
    if (s.loop && length > 0) {
      // Keeps the overshoot so that the loop stays in time: at length 2, position 1.9 and a step
      // of 0.3 give 2.2, which wraps to 0.2. It also copes with a step longer than the clip.
      s.position = std::fmod(s.position, length);
      return false;
    }
    return true;
  };
  forEachChannel(sounding_, [&](AudioChannel& c) {
    if (c.main_ && ended(*c.main_)) c.main_.reset();
    std::erase_if(c.oneShots_, ended);
  });
}

void AudioSystem::runAutoPlays() {
  // Read now rather than at enable, so a behaviour's start() can still turn it off.
  auto pending = std::move(autoPlay_);
  autoPlay_.clear();
  for (auto& weak : pending) {
    auto base = weak.lock();
    if (!base || base->isDestroyed()) continue;
    auto& c = static_cast<AudioChannel&>(*base);
    // Cleared when play() was called after the request, in which case the clip has already been
    // started.
    if (!c.autoPlayPending_) continue;
    c.autoPlayPending_ = false;
    if (c.playOnAwake && c.isActiveAndEnabled()) play(c);
  }
}

void AudioSystem::sync() {
  forEachChannel(sounding_, [&](AudioChannel& c) {
    // Another clip assigned while one plays stops it, so a channel never plays two clips.
    if (c.main_ && c.main_->clip != c.clip) {
      record(c, "stop", c.main_->clip, modeOf(c.main_->loop), 1);
      stopVoice(c.main_->voice);
      c.main_.reset();
    }
    if (c.effectiveVolume() != c.appliedVolume_) applyVolume(c);
  });
  // Runs after the walk above, so a channel whose clip was just dropped can leave in the same
  // frame. Clearing tracked_ lets the next play list it again.
  std::erase_if(sounding_, [](const std::weak_ptr<Component>& weak) {
    auto base = weak.lock();
    if (!base || base->isDestroyed()) return true;
    auto& c = static_cast<AudioChannel&>(*base);
    if (c.main_ || !c.oneShots_.empty()) return false;
    c.tracked_ = false;
    return true;
  });
}

nlohmann::json AudioSystem::recordsAsJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const AudioRecord& r : records_) {
    nlohmann::json row = nlohmann::json::object();
    row["time"] = r.time;
    row["action"] = r.action;
    row["channel"] = r.channel;
    row["clip"] = r.clip.empty() ? nlohmann::json(nullptr) : nlohmann::json(r.clip);
    row["mode"] = r.mode;
    row["volume"] = r.volume;
    row["mute"] = r.mute;
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace playrooms
