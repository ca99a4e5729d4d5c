// AudioSystem: the world's playback. It advances every sound on real time, ends finished ones,
// keeps device volumes in step with the channels and records every play, one-shot and stop for
// the headless dump. The sound device (a backend) is optional: without one, sounds still start,
// run their length and end, silently, and no samples are ever made. With one, the clips loaded
// by a frame are synthesised in the background from the end of that frame (ClipWarmer), so
// neither the first frame nor a first play waits for sounds that have not been played.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_channel.h"
#include "platform/audio/clip_warmer.h"
#include "platform/core/world.h"

namespace playrooms {

struct AudioRecord {
  double time = 0;      // game time
  std::string action;   // "play", "oneShot", "stop", "pause", "unpause"
  std::string channel;  // object path of the channel
  std::string clip;     // clip path; empty when the channel had none
  std::string mode;     // "loop", "once" or "oneShot"; for a stop, what it stopped ("" for nothing)
  float volume = 0;     // channel volume times the one-shot's scale
  bool mute = false;    // silenced: the channel's own mute, or the Sound setting off for non-music
};

class AudioSystem : public WorldSystem {
 public:
  // Synthesis a frame, and the most a play makes at once, in voice samples (see Synthesis::run);
  // a voice sample costs about 25 ns on a desktop, so these are under 1 ms and 2 ms there. A pop
  // is a few thousand samples; a tune can be millions.
  static constexpr size_t kWarmWork = 32 * 1024;
  static constexpr size_t kPlayNowWork = 64 * 1024;

  explicit AudioSystem(World& world) : world_(world) {}
  ~AudioSystem() override;

  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* backend() const { return backend_.get(); }

  const std::vector<AudioRecord>& records() const { return records_; }
  // [{"time", "action", "channel", "clip", "mode", "volume", "mute"}, ...], oldest first.
  nlohmann::json recordsAsJson() const;
  void clearRecords() { records_.clear(); }

  // The Sound setting. Switched off, every channel that is not music sounds at volume 0; each
  // keeps playing, so a loop is heard again, where it has got to, once sound is back on.
  void setEffectsMuted(bool muted);
  bool effectsMuted() const { return effectsMuted_; }

  void phase(World& world, FramePhase phase) override;

  // ---- used by AudioChannel ----
  void play(AudioChannel& c);
  void playOneShot(AudioChannel& c, const AudioClipRef& clip, float scale);
  // `explicitCall`: a behaviour asked; otherwise the channel went away and a stop is recorded
  // only when something was sounding.
  void stop(AudioChannel& c, bool explicitCall);
  void setPaused(AudioChannel& c, bool paused);
  void applyVolume(AudioChannel& c);
  void requestAutoPlay(AudioChannel& c);

 private:
  void advance(double dt);
  void runAutoPlays();
  void sync();
  void warmNewClips();
  // Gives the sound its device voice, or marks it to get one once its clip is made.
  void startSound(AudioChannel& c, AudioChannel::Sound& s);
  void startAwaitedSounds();
  void record(AudioChannel& c, const char* action, const AudioClipRef& clip, const char* mode, float scale);
  void track(AudioChannel& c);
  VoiceId startVoice(const AudioClipRef& clip, bool loop, float volume);
  void stopVoice(VoiceId v);

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  ClipWarmer warmer_;
  uint64_t warmedGeneration_ = 0;  // AudioLibrary::generation() last handed to the warmer
  std::vector<std::weak_ptr<Component>> sounding_;    // channels with something playing
  std::vector<std::weak_ptr<Component>> autoPlay_;    // enabled with playOnAwake, not yet started
  std::vector<AudioRecord> records_;
  bool effectsMuted_ = false;
};

}  // namespace playrooms
