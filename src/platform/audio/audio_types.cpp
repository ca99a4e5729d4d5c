/*
 * Describes the audio channel to the type registry in one chained call, binding names used in data
 * to members of AudioChannel. Fields are bound to the members themselves, so a value written
 * through one skips the channel's setters and reaches the device when the audio system next
 * compares volumes. The state and the operations go through methods instead.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_channel.h"
#include "platform/core/type_registry.h"

namespace playrooms {

void registerAudioTypes(TypeRegistry& r) {
  // PlayOneShot is bound to playOneShotAt because that overload takes a plain path, while
  // playOneShot needs a loaded clip and a scale.
  r.add<AudioChannel>("AudioChannel")
      .describe("Plays one sound, once or in a loop, and one-shot sounds over it.")
      .field("clip", &AudioChannel::clip, "The sound recipe it plays (a .sound.json file); none plays nothing.")
      .field("loop", &AudioChannel::loop, "Starts the clip again each time it ends.")
      .field("volume", &AudioChannel::volume, "Loudness from 0 (silent) to 1 (full), for the clip and its one-shots.")
      .field("playOnAwake", &AudioChannel::playOnAwake, "Starts the clip whenever the channel is enabled.")
      .field("mute", &AudioChannel::mute, "Silences the channel while it keeps playing.")
      .field("isMusic", &AudioChannel::isMusic,
             "The channel plays music: the Music setting governs it and the Sound setting leaves it alone.")
      .within("volume", 0, 1)
      .state("sounding", &AudioChannel::loopSounding, &AudioChannel::setLoopSounding,
             "A looping clip plays (or starts with the next frame).")
      .operation("Play", &AudioChannel::play, "Plays the clip from its beginning.")
      .operation("Stop", &AudioChannel::stop, "Silences the clip and its one-shots.")
      .operation("Pause", &AudioChannel::pause, "Holds the clip where it is.")
      .operation("UnPause", &AudioChannel::unPause, "Goes on with a held clip.")
      .operation("PlayOneShot", &AudioChannel::playOneShotAt, "Plays the sound recipe at this path once, over the clip.");
}

}  // namespace playrooms
