// PCM as a RIFF WAV file in memory: what the mixer loads, and what the render tool writes.
#pragma once

#include <string>

#include "platform/audio/synth.h"

namespace playrooms {

std::string encodeWav(const Pcm& pcm);

}  // namespace playrooms
