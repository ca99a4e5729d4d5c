// Scene, template and build-list files: the validator reports whatever is wrong without
// crashing, and a scene that loads plays a few frames of a drag across the screen.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/register_all.h"
#include "content_reader.h"
#include "fuzz_target.h"
#include "menus/setting_popup.h"
#include "platform/anim/anim_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/asset_files.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sorting_layers.h"
#include "platform/core/sprite.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/headless/input_feeder.h"
#include "platform/headless/scene_start.h"
#include "platform/scene/build_list.h"
#include "platform/scene/content_json.h"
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
      // A room opens behind its cover, which takes every touch for 1.5 s. The drag is for the
      // room: once the room has started, its cover is lifted at once.
      world.frame(1.0f / 60);
      for (SceneObject* o : world.allObjects())
        if (auto* popup = o->getComponent<SettingPopup>()) popup->SplashOff();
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

// Every line the validator prints names the file it is about: the input or a shipped file, all
// under the content root.
void checkReport(const std::string& report) {
  const std::string root = AssetFiles::root() + "/";
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(root, 0) != 0) fuzz::broken("a validator line that names no file: " + line.substr(0, 200));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::setEcho(false);
  registerAllTypes(TypeRegistry::global());
  fuzz::useContentReader();
  // The sprites, clips and sounds the shipped content uses, loaded once: an input built on a
  // shipped room finds them cached, and what a run loads beyond them it gives back (below).
  std::ostringstream ignored;
  validateContent({kBuildListPath}, ignored);
  Log::clear();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t sounds = AudioLibrary::size(), clips = ClipLibrary::size(), sprites = SpriteLibrary::size();
  fuzz::setInputFile(kInput, fuzz::text(data, size));
  Log::clear();
  std::ostringstream report;
  const ValidationSummary summary = validateContent({kInput}, report);
  checkReport(report.str());
  // The validator has read the input already: a scene is played, a build list or a template is not.
  if (summary.files.count("scene") && !summary.files.count("build list")) play(kInput);
  // What the run made is freed within the run, the sounds, clips and sprites it loaded into the
  // caches included: libFuzzer takes a run that leaves more blocks than it found for a possible
  // leak and runs it again, which cost a sixth of the time.
  AudioLibrary::forgetSince(sounds);
  ClipLibrary::forgetSince(clips);
  SpriteLibrary::forgetSince(sprites);
  forgetContentJson(kInput);
  Log::clear();
  fuzz::setInputFile(kInput, {});
  return 0;
}
