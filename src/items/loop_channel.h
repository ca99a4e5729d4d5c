// The own looping channel that items and areas add for their placed loops.
#pragma once

#include "platform/audio/audio_channel.h"
#include "platform/core/ref.h"

namespace playrooms {

class SceneObject;

// Adds a channel that loops, does not play on start, at `volume`.
Ref<AudioChannel> addLoopChannel(SceneObject& object, float volume);
// Stops the channel and clears its clip; nothing for an empty reference.
void stopAndClear(const Ref<AudioChannel>& channel);

}  // namespace playrooms
