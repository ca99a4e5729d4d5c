// Animation clips: any text is a ClipError naming the file, or a clip whose samples are finite
// and whose events lie within its length.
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
  Clip clip;
  try {
    clip = ClipLibrary::parse(fuzz::text(data, size), file);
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
