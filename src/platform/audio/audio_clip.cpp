/*
 * Turns recipe text into clips and keeps the loaded ones in a cache keyed by resolved path. A clip
 * moves one way, from a stored recipe through a synthesis under way to finished samples. The const
 * methods drive this through mutable members, so whoever first needs a shared clip can complete
 * it. A missing file or a bad recipe ends as a clip of finished silence, which plays like the
 * others. The field codec at the end goes through the same loader.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>
#include <map>

#include "platform/core/asset_files.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {

AssetCache<AudioClipRef>& cache() {
  static AssetCache<AudioClipRef> c;
  return c;
}
uint64_t g_generation = 0;

// Cuts at the first dot, not the last, so "sounds/pickup_pop.sound.json" gives "pickup_pop". A
// name that begins with a dot is kept whole, as cutting it would leave nothing.
std::string clipName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = name.find('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::shared_ptr<AudioClip> blank(const std::string& path) {
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->name = clipName(path);
  return clip;
}

// Silence long enough that a play of it behaves like a play (it starts, then ends).
void makeSilent(AudioClip& clip, const std::string& problem) {
  clip.missing = true;
  clip.problem = problem;
  Pcm silence;
  silence.samples.assign(kSampleRate / 10, 0);
  clip.duration = silence.duration();
  clip.setPcm(std::move(silence));
  Log::warning("Sound " + clip.path + ": " + problem + "; playing silence instead");
}

AudioClipRef build(const std::string& path, const std::optional<std::string>& text) {
  auto clip = blank(path);
  if (!text) {
    makeSilent(*clip, "file not found");
    return clip;
  }
  try {
    Recipe recipe = parseRecipeText(*text, path);
    size_t frames = recipeFrames(recipe);
    clip->duration = static_cast<double>(frames) / kSampleRate;
    clip->loopable = recipe.loop;
    clip->kind = recipe.kind;
    if (frames == 0 || recipe.channels <= 0) makeSilent(*clip, "the recipe lasts no time");
    else clip->setRecipe(std::move(recipe));
  } catch (const nlohmann::json::exception& e) {
    makeSilent(*clip, std::string("bad JSON: ") + e.what());
  } catch (const RecipeError& e) {
    makeSilent(*clip, e.detail());  // its log line names the file itself
  }
  // A file that was not found has returned above, so silence at this point means the text was read
  // but could not be played.
  clip->badRecipe = clip->missing;
  return clip;
}

}  // namespace

// A length that rounds to 1000 frames gives 1000 for a loop and 1001 for a clip played once.
size_t recipeFrames(const Recipe& r) {
  // As synthesise() sizes its mix: a clip that plays once keeps its last, silent sample.
  return static_cast<size_t>(std::llround(recipeLength(r) * kSampleRate)) + (r.loop ? 0 : 1);
}

const Pcm& AudioClip::pcm() const {
  if (!synthesised_) {
    begin();
    if (synthesis_) pcm_ = synthesis_->finish();
    synthesis_.reset();
    recipe_.reset();
    synthesised_ = true;
  }
  return pcm_;
}

bool AudioClip::synthesiseSome(size_t work) const {
  if (synthesised_) return true;
  // Without this a clip that still holds only its recipe would have no synthesis to run, and pcm()
  // below would then make it all in one go, whatever the work limit.
  begin();
  if (synthesis_ && !synthesis_->run(work)) return false;
  pcm();  // hands the finished samples over
  return true;
}

size_t AudioClip::workLeft() const {
  if (synthesised_) return 0;
  begin();
  return synthesis_ ? synthesis_->workLeft() : 0;
}

void AudioClip::begin() const {
  if (synthesis_ || !recipe_) return;
  synthesis_ = std::make_unique<Synthesis>(std::move(*recipe_));
  recipe_.reset();
}

void AudioClip::setPcm(Pcm pcm) {
  // Finished samples are never replaced, since pcm() hands out a reference to them.
  if (synthesised_) return;
  pcm_ = std::move(pcm);
  synthesis_.reset();
  recipe_.reset();
  synthesised_ = true;
}

AudioClipRef AudioLibrary::load(const std::string& path) {
  std::string resolved = AssetFiles::resolve(path);
  if (const AudioClipRef* cached = cache().find(resolved)) return *cached;
  AudioClipRef clip = build(resolved, AssetFiles::read(resolved));
  cache().insert(resolved, clip);
  ++g_generation;
  return clip;
}

uint64_t AudioLibrary::generation() { return g_generation; }

std::vector<AudioClipRef> AudioLibrary::unsynthesised() {
  std::vector<AudioClipRef> out;
  cache().forEach([&](const std::string&, const AudioClipRef& clip) {
    if (!clip->synthesised()) out.push_back(clip);
  });
  return out;
}

AudioClipRef AudioLibrary::fromRecipeText(const std::string& path, const std::string& text) { return build(path, text); }

void AudioLibrary::clear() { cache().clear(); }

size_t AudioLibrary::size() { return cache().size(); }

void AudioLibrary::forgetSince(size_t count) { cache().forgetSince(count); }

void FieldCodec<AudioClipRef>::read(AudioClipRef& v, const json& j, FieldReadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) throwFieldType("a sound recipe path or null", j);
  v = AudioLibrary::load(ctx.assetPath(j.get<std::string>()));
  // The game plays silence in its place; the validator names the recipe's fault here.
  if (v->badRecipe && ctx.checksAssets()) throw FieldError("sound recipe " + v->path + ": " + v->problem);
}

json FieldCodec<AudioClipRef>::write(const AudioClipRef& v) {
  if (!v) return nullptr;
  return v->path;
}

}  // namespace playrooms
