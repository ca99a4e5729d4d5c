// Sound recipes: any text is a RecipeError naming the file, or a recipe within a clip's limits.
// Short recipes are synthesised too; long ones only parse, to keep each run fast.
#include <cmath>

#include "fuzz_target.h"
#include "platform/audio/recipe.h"
#include "platform/audio/synth.h"

using namespace playrooms;

namespace {

constexpr const char* kFile = "sounds/fuzz.sound.json";

// Layers times notes times seconds: what synthesis will cost.
double work(const Recipe& r) {
  double w = 0;
  for (const Voice& v : r.voices) w += v.length();
  for (const MusicTrack& t : r.music.tracks) {
    double held = 0;
    for (const NoteEvent& n : scheduleNotes(t, r.music.tempo)) held += n.held + 0.1;
    for (const Voice& layer : t.instrument) w += held + layer.envelope.release;
  }
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Recipe r;
  try {
    r = parseRecipeText(fuzz::text(data, size), kFile);
  } catch (const RecipeError& e) {
    if (e.file() != kFile || std::string(e.what()).rfind(kFile, 0) != 0)
      fuzz::broken(std::string("a recipe error that does not name the file: ") + e.what());
    return 0;
  }
  double length = recipeLength(r);
  if (!(length >= 0 && length <= kMaxClipSeconds)) fuzz::broken("recipe length beyond the clip limit");
  if (r.channels != 1 && r.channels != 2) fuzz::broken("channel count beyond 1..2");
  // Nothing may sound past the end of the clip: it would be cut off without a word.
  for (const Voice& v : r.voices)
    if (!(v.start + v.length() <= kMaxClipSeconds)) fuzz::broken("a voice ends past the clip limit");
  for (const MusicTrack& t : r.music.tracks) {
    double beats = 0;
    scheduleNotes(t, r.music.tempo, &beats);
    if (!(beats * 60 / r.music.tempo <= kMaxClipSeconds)) fuzz::broken("a track lasts past the clip limit");
  }
  if (work(r) > 1.0) return 0;
  Pcm pcm = synthesise(r);
  if (pcm.channels != r.channels || pcm.samples.size() % static_cast<size_t>(r.channels) != 0)
    fuzz::broken("samples do not fill whole frames");
  if (std::fabs(pcm.duration() - length) > 2.0 / kSampleRate) fuzz::broken("clip duration differs from its length");
  return 0;
}
