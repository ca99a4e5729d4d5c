/*
 * Equips an object with an audio channel that waits to be played, looping or not as the caller
 * asks, and later stops and empties it.
 */
#include "items/own_channel.h"

#include "platform/core/scene_object.h"

namespace playrooms {

Ref<AudioChannel> addOwnChannel(SceneObject& object, float volume, bool loop) {
  auto& channel = object.addComponent<AudioChannel>();
  channel.playOnAwake = false;
  channel.loop = loop;
  channel.volume = volume;
  return Ref<AudioChannel>(&channel);
}

void stopAndClear(const Ref<AudioChannel>& channel) {
  if (!channel) return;
  channel->stop();
  channel->clip.reset();
}

}  // namespace playrooms
