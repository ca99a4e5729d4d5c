#include "platform/audio/audio_types.h"

#include "platform/audio/audio_channel.h"
#include "platform/core/type_registry.h"

namespace playrooms {

void registerAudioTypes(TypeRegistry& r) {
  r.add<AudioChannel>("AudioChannel")
      .field("clip", &AudioChannel::clip)
      .field("loop", &AudioChannel::loop)
      .field("volume", &AudioChannel::volume)
      .field("playOnAwake", &AudioChannel::playOnAwake)
      .field("mute", &AudioChannel::mute)
      .operation("Play", &AudioChannel::play)
      .operation("Stop", &AudioChannel::stop)
      .operation("Pause", &AudioChannel::pause)
      .operation("UnPause", &AudioChannel::unPause)
      .operation("PlayOneShot", &AudioChannel::playOneShotAt);
}

}  // namespace playrooms
