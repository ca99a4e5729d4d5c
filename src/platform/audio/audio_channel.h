// AudioChannel: plays one clip, in a loop or once, at a volume between 0 and 1, and fires
// one-shot clips over whatever it plays. Playback lives in the world's AudioSystem, which
// records every play and stop and drives the sound device when there is one.
//
// What the behaviours rely on:
//   - play() restarts the clip from its beginning; play() with no clip plays nothing.
//   - isPlaying() is about the clip, not the one-shots (see playingOneShots()).
//   - stop(), disabling the channel or destroying it silence the clip and its one-shots.
//   - playOnAwake starts the clip when the channel is enabled; it is read at the next frame,
//     so code that adds a channel and turns playOnAwake off at once never hears it.
//   - Assigning another clip while one plays stops it.
//   - Playback runs on real time: pausing the game's time does not pause sounds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace playrooms {

class AudioChannel : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  float volume = 1;  // 0..1; changes reach the device within the frame
  bool playOnAwake = true;
  bool mute = false;
  bool isMusic = false;  // music: the Sound setting leaves it alone (the Music setting governs it)

  void play();
  void stop();
  void pause();
  void unPause();
  void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  // By path, for animation events and buttons.
  void playOneShotAt(const std::string& path);

  bool isPlaying() const;
  bool isPaused() const;
  int playingOneShots() const { return static_cast<int>(oneShots_.size()); }
  // Seconds into the clip that plays (or is paused); 0 when none.
  float time() const;
  // Volume changes that reach the device at once, not at the end of the frame.
  void setVolume(float v);
  void setMute(bool m);
  // A looping clip sounds, or is about to start with the next frame (playOnAwake): how a
  // remembered room keeps a running loop (a clip played once is over by the time a room rests).
  bool loopSounding() const;
  // Starts the loop (when active and enabled) or silences it, as loopSounding reads.
  void setLoopSounding(bool on);
  // What the device plays at: 0 while muted, or while the Sound setting is off and this is not
  // music; else the volume times `scale`.
  float effectiveVolume(float scale = 1) const;

  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  friend class AudioSystem;
  struct Sound {
    AudioClipRef clip;
    bool loop = false;
    float scale = 1;
    double position = 0;
    bool paused = false;
    VoiceId voice = 0;
    // Played before its samples were made: the device starts it once they are.
    bool awaitingSamples = false;
  };
  std::optional<Sound> main_;
  std::vector<Sound> oneShots_;
  float appliedVolume_ = -1;  // what the device has, to notice field writes
  bool autoPlayPending_ = false;
  bool tracked_ = false;  // listed among the system's sounding channels
};

}  // namespace playrooms
