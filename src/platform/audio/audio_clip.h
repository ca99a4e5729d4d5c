// AudioClip: a sound synthesised from a recipe file, shared by every channel that plays it.
// Scene files name clips by path; the library loads each path once.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/synth.h"
#include "platform/core/type_registry.h"

namespace playrooms {

struct AudioClip {
  std::string name;  // file name without folders and extension: "pickup_pop"
  std::string path;  // as resolved against the content root
  double duration = 0;
  bool loopable = false;  // the recipe asked for a seamless loop
  bool missing = false;   // the recipe was missing or bad: the clip is silence
  std::string problem;    // why it is silence: "file not found", or the recipe's fault and place
  Pcm pcm;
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
};

// "sounds/pickup_pop.sound.json" or null.
template <>
struct FieldCodec<AudioClipRef> {
  static const char* typeName() { return "audio clip"; }
  static void read(AudioClipRef& v, const json& j, FieldReadContext& ctx);
  static json write(const AudioClipRef& v);
};

}  // namespace playrooms
