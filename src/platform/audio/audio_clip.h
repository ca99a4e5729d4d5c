// AudioClip: a sound synthesised from a recipe file, shared by every channel that plays it.
// Scene files name clips by path; the library loads each path once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/core/type_registry.h"

namespace playrooms {

// Loading reads and checks the recipe and knows the clip's length at once; the samples are
// synthesised later, a slice at a time (synthesiseSome, which the audio system calls between
// frames) or all at once on first use, so a scene starts without waiting for sounds nobody has
// played. Everything happens on the main thread.
struct AudioClip {
  std::string name;  // file name without folders and extension: "pickup_pop"
  std::string path;  // as resolved against the content root
  double duration = 0;
  bool loopable = false;  // the recipe asked for a seamless loop
  SoundKind kind = SoundKind::Effect;  // the recipe's: an effect, a voice or music
  bool missing = false;   // the recipe was missing or bad: the clip is silence
  bool badRecipe = false; // the file is there but its recipe cannot be played
  std::string problem;    // why it is silence: "file not found", or the recipe's fault and place

  // The samples; the first call makes whatever is not made yet, so a play never starts on a
  // half-made clip.
  const Pcm& pcm() const;
  bool synthesised() const { return synthesised_; }
  // Goes on with the synthesis for about `work` voice samples (see Synthesis::run); true once
  // the samples are complete.
  bool synthesiseSome(size_t work) const;
  // The voice samples still to synthesise; 0 once the samples are made.
  size_t workLeft() const;

  // For the library: samples to make from a recipe later, or made already.
  void setRecipe(Recipe recipe) { recipe_ = std::move(recipe); }
  void setPcm(Pcm pcm);

 private:
  void begin() const;  // the synthesis from the recipe, once

  mutable Pcm pcm_;
  mutable bool synthesised_ = false;
  mutable std::unique_ptr<Synthesis> synthesis_;  // begun, not finished
  mutable std::optional<Recipe> recipe_;          // not begun
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioLibrary {
 public:
  // Cached by resolved path. A missing or bad recipe gives a short silent clip and one log line
  // naming the file and the problem.
  static AudioClipRef load(const std::string& path);
  // A clip from recipe text, uncached (tests, tools). `path` only names it.
  static AudioClipRef fromRecipeText(const std::string& path, const std::string& text);
  static void clear();
  // Entries cached, by path and options, and forgetting all but the first `count` loaded.
  static size_t size();
  static void forgetSince(size_t count);
  // Moves on whenever a new clip is loaded into the cache.
  static uint64_t generation();
  // Cached clips whose samples have not been made yet.
  static std::vector<AudioClipRef> unsynthesised();
};

// The number of sample frames a recipe synthesises to (so the length is known without
// synthesising it).
size_t recipeFrames(const Recipe& recipe);

// "sounds/pickup_pop.sound.json" or null.
template <>
struct FieldCodec<AudioClipRef> {
  static const char* typeName() { return "audio clip"; }
  static void read(AudioClipRef& v, const json& j, FieldReadContext& ctx);
  static json write(const AudioClipRef& v);
};

}  // namespace playrooms
