// Synthesis: a parsed recipe becomes 16-bit PCM at 44100 Hz. Pure and deterministic: the same
// recipe gives the same samples on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/recipe.h"

namespace playrooms {

struct Pcm {
  int sampleRate = kSampleRate;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved when stereo
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double duration() const { return static_cast<double>(frames()) / sampleRate; }
};

Pcm synthesise(const Recipe& recipe);

// The envelope's level `t` seconds after a note starts that is held for `held` seconds.
double envelopeLevel(const Envelope& e, double held, double t);

// Seconds the recipe lasts (before rounding to samples).
double recipeLength(const Recipe& recipe);

}  // namespace playrooms
