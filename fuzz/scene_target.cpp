// Scene, template and build-list files: the validator reports whatever is wrong without
// crashing, and a scene that loads plays a few frames of a drag across the screen.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/register_all.h"
#include "content_reader.h"
#include "fuzz_target.h"
#include "platform/anim/anim_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/sorting_layers.h"
#include "platform/core/sprite.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/headless/input_feeder.h"
#include "platform/headless/scene_start.h"
#include "platform/scene/validator.h"

using namespace playrooms;

namespace {

constexpr const char* kInput = "fuzz/input.json";

// A finger down in the middle, dragged left and down, then lifted: picks up whatever is there.
std::vector<InputEvent> drag() {
  std::vector<InputEvent> events(4);
  const float x[] = {640, 600, 400, 400}, y[] = {360, 340, 200, 200};
  for (int i = 0; i < 4; ++i) {
    events[i].time = i * 0.02;
    events[i].kind = i == 0 ? InputEvent::Kind::Down : i == 3 ? InputEvent::Kind::Up : InputEvent::Kind::Move;
    events[i].point = {x[i], y[i]};
    events[i].line = i + 1;
  }
  return events;
}

void play(const std::string& path) {
  const auto sorting = SortingLayers::names();
  {
    World world;
    setUpWorldSystems(world);
    if (loadStartSceneFile(world, path).empty()) {
      InputFeeder feeder(drag());
      double clock = 0;
      for (int frame = 0; frame < 8; ++frame) {
        clock += 1.0 / 60;
        feeder.feed(world, clock);
        world.frame(1.0f / 60);
      }
    }
  }
  SortingLayers::set(sorting);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::setEcho(false);
  registerAllTypes(TypeRegistry::global());
  fuzz::useContentReader();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::text(data, size);
  fuzz::setInputFile(kInput, text);
  Log::clear();
  std::ostringstream report;
  validateFiles({kInput}, report);
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_object() && doc.contains("objects")) play(kInput);
  // Sounds, clips and sprites are cached by path; an input naming many paths must not grow the
  // caches for the whole run.
  static int runs = 0;
  if (++runs % 256 == 0) {
    AudioLibrary::clear();
    ClipLibrary::clear();
    SpriteLibrary::clear();
  }
  return 0;
}
