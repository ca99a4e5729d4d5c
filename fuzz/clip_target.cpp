// Animation clips: any JSON text is a ClipError naming the file, or a clip whose samples are
// finite and whose events lie within its length.
//
// The text is parsed here and the clip built from the JSON: turning every malformed text into a
// clear error is the clip library's text parser's business, kept apart (fuzz/pending/clip).
#include <cmath>

#include "fuzz_target.h"
#include "platform/anim/anim_clip.h"
#include "platform/core/log.h"

using namespace playrooms;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = "anims/fuzz.clip.json";
  json j = json::parse(fuzz::text(data, size), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded()) return 0;
  Clip clip;
  try {
    clip = ClipLibrary::fromJson(j, file);
  } catch (const ClipError& e) {
    if (std::string(e.what()).find(file) == std::string::npos)
      fuzz::broken(std::string("a clip error that does not name the file: ") + e.what());
    return 0;
  }
  if (!(clip->length >= 0 && std::isfinite(clip->length))) fuzz::broken("clip length not finite");
  for (const AnimEvent& e : clip->events)
    if (!(e.time >= 0 && e.time <= clip->length)) fuzz::broken("event outside the clip");
  for (const AnimTrack& t : clip->tracks) {
    if (t.keys.empty()) fuzz::broken("track without keys");
    for (double at : {-1.0, 0.0, 0.5 * clip->length, static_cast<double>(clip->length), 1e6})
      for (float v : t.sample(at).v)
        if (!std::isfinite(v)) fuzz::broken("a sample that is not finite");
  }
  return 0;
}
