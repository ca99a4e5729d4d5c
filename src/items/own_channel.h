// The channels of their own that items, areas, devices and stations add when the scene gives
// them none: for a placed loop, a device's sound, an oven's sizzle, a pencil's strokes.
#pragma once

#include "platform/audio/audio_channel.h"
#include "platform/core/ref.h"

namespace playrooms {

class SceneObject;

// Adds a channel that does not play on start, at `volume`, looping when `loop` is set.
Ref<AudioChannel> addOwnChannel(SceneObject& object, float volume, bool loop);
// The same, looping.
inline Ref<AudioChannel> addLoopChannel(SceneObject& object, float volume) { return addOwnChannel(object, volume, true); }
// Stops the channel and clears its clip; nothing for an empty reference.
void stopAndClear(const Ref<AudioChannel>& channel);

}  // namespace playrooms
