// The SDL_mixer backend: synthesised clips go to the mixer as in-memory WAVs; one-shots take
// free mixing channels, so they overlap whatever else plays.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace playrooms {

// Opens the sound device. Null (and one log line) when there is none: the game runs silently.
// Only one can be open at a time.
std::unique_ptr<AudioBackend> openMixerBackend(int mixingChannels = 64);

}  // namespace playrooms
