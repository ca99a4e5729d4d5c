/*
 * Checks requests on a channel and passes them to the world's AudioSystem, which does the playing.
 * The channel answers questions about its state from main_, the voice of its own clip, and
 * oneShots_, so a sounding one-shot does not make isPlaying() true. Starting needs an enabled
 * channel; stopping and pausing do not.
 */
#include "platform/audio/audio_channel.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
AudioSystem& systemOf(const AudioChannel& c) { return c.object().world().system<AudioSystem>(); }
}  // namespace

void AudioChannel::play() {
  if (!isActiveAndEnabled()) {
    Log::warning("AudioChannel at " + object().path() + ": cannot play while disabled");
    return;
  }
  systemOf(*this).play(*this);
}

void AudioChannel::stop() { systemOf(*this).stop(*this, true); }
void AudioChannel::pause() { systemOf(*this).setPaused(*this, true); }
void AudioChannel::unPause() { systemOf(*this).setPaused(*this, false); }

void AudioChannel::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::warning("AudioChannel at " + object().path() + ": cannot play a one-shot while disabled");
    return;
  }
  if (!oneShot) {
    Log::warning("AudioChannel at " + object().path() + ": one-shot without a clip");
    return;
  }
  systemOf(*this).playOneShot(*this, oneShot, volumeScale);
}

void AudioChannel::playOneShotAt(const std::string& path) { playOneShot(AudioLibrary::load(path)); }

bool AudioChannel::isPlaying() const { return main_ && !main_->paused; }
bool AudioChannel::isPaused() const { return main_ && main_->paused; }
float AudioChannel::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

bool AudioChannel::loopSounding() const {
  // An automatic start still waiting counts as sounding, so a channel just enabled already reports
  // its loop.
  return loop && clip && (isPlaying() || (autoPlayPending_ && playOnAwake));
}

void AudioChannel::setLoopSounding(bool on) {
  if (on == loopSounding()) return;
  if (on) {
    if (isActiveAndEnabled()) play();
    return;
  }
  // Cleared even when nothing sounds yet, so that a waiting automatic start no longer counts as a
  // loop.
  autoPlayPending_ = false;
  if (main_) stop();
}

void AudioChannel::setVolume(float v) {
  volume = v;
  // With nothing sounding the value is only stored.
  if (main_ || !oneShots_.empty()) systemOf(*this).applyVolume(*this);
}

void AudioChannel::setMute(bool m) {
  mute = m;
  if (main_ || !oneShots_.empty()) systemOf(*this).applyVolume(*this);
}

float AudioChannel::effectiveVolume(float scale) const {
  if (mute || (!isMusic && object().world().system<AudioSystem>().effectsMuted())) return 0.0f;
  // Only the channel's volume is capped at 1: volume 2 with scale 0.5 gives 0.5, but volume 0.5
  // with scale 3 gives 1.5.
  return std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

void AudioChannel::onEnable() {
  if (playOnAwake) systemOf(*this).requestAutoPlay(*this);
}

void AudioChannel::onDisable() {
  autoPlayPending_ = false;
  if (main_ || !oneShots_.empty())
    if (auto* s = object().world().findSystem<AudioSystem>()) s->stop(*this, false);
}

}  // namespace playrooms
