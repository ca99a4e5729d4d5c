// Synthesis: a parsed recipe becomes 16-bit PCM at 44100 Hz. Pure and deterministic: the same
// recipe gives the same samples on every run, whether made at once or a slice at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// A synthesis that can stop after any amount of work and go on later, so that a long clip is
// made over several frames without a thread. The samples are exactly synthesise()'s.
class Synthesis {
 public:
  explicit Synthesis(Recipe recipe);
  ~Synthesis();
  Synthesis(const Synthesis&) = delete;
  Synthesis& operator=(const Synthesis&) = delete;

  // Renders about `work` more voice samples (one voice's sample at one point of the clip counts
  // one); true once everything is rendered.
  bool run(size_t work);
  bool done() const;
  // The voice samples still to render.
  size_t workLeft() const;
  // Renders whatever is left and hands over the samples; the synthesis is spent after it.
  Pcm finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The envelope's level `t` seconds after a note starts that is held for `held` seconds.
double envelopeLevel(const Envelope& e, double held, double t);

// Seconds the recipe lasts (before rounding to samples).
double recipeLength(const Recipe& recipe);

}  // namespace playrooms
