/*
 * Equips an object with a looping audio channel that stays silent until told to play, and later
 * stops it and drops its clip.
 */
#include "items/loop_channel.h"

#include "platform/core/scene_object.h"

namespace playrooms {

Ref<AudioChannel> addLoopChannel(SceneObject& object, float volume) {
  auto& channel = object.addComponent<AudioChannel>();
  channel.playOnAwake = false;
  channel.loop = true;
  channel.volume = volume;
  return Ref<AudioChannel>(&channel);
}

void stopAndClear(const Ref<AudioChannel>& channel) {
  if (!channel) return;
  channel->stop();
  channel->clip.reset();
}

}  // namespace playrooms
