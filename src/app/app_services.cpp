#include "app/app_services.h"

#include <ostream>

#include "app/app_modules.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace playrooms {

void setUpWorldSystems(World& world) {
#ifdef PLAYROOMS_WITH_AUDIO
  world.system<AudioSystem>();  // present from the start so that every play is recorded
#endif
  (void)world;
}

void attachSoundDevice(World& world) {
#ifdef PLAYROOMS_WITH_AUDIO
  // Without a device this is null and the game runs silently.
  if (auto backend = openMixerBackend()) world.system<AudioSystem>().setBackend(std::move(backend));
#endif
  (void)world;
}

HeadlessServices makeHeadlessServices() {
  HeadlessServices s;
  s.setUpWorld = setUpWorldSystems;
#ifdef PLAYROOMS_WITH_DEVICE
  s.quitRequested = [] { return Device::quitRequested(); };
#endif
#ifdef PLAYROOMS_WITH_SCENE_MANAGER
  // Outside a frame the manager loads at once; a load that fails leaves sceneLoaded silent.
  auto loadNow = [](World& world, auto request, const std::string& what) -> std::string {
    SceneManager& manager = world.system<SceneManager>();
    bool loaded = false;
    manager.sceneLoaded.add(&loaded, [&loaded](int, const std::string&) { loaded = true; });
    bool accepted = request(manager);
    manager.sceneLoaded.remove(&loaded);
    if (loaded) return {};
    if (accepted && !manager.lastProblems().empty()) return formatProblem(manager.lastProblems().front());
    return what + " (see the log)";
  };
  s.loadSceneFile = [loadNow](World& world, const std::string& path) {
    return loadNow(world, [&](SceneManager& m) { return m.loadSceneFile(path); }, "cannot load " + path);
  };
  s.loadSceneIndex = [loadNow](World& world, int index) {
    return loadNow(world, [&](SceneManager& m) { return m.loadScene(index); },
                   "no scene with build index " + std::to_string(index));
  };
#endif
#ifdef PLAYROOMS_WITH_AUDIO
  s.audioRecord = [](World& world) -> nlohmann::json {
    auto* audio = world.findSystem<AudioSystem>();
    return audio ? audio->recordsAsJson() : nlohmann::json::array();
  };
#endif
#ifdef PLAYROOMS_WITH_SCREENSHOT
  s.writeScreenshot = [](World& world, const std::string& path) -> std::string {
    return writeScreenshot(world, path) ? std::string() : "drawing or writing failed (see the log)";
  };
#endif
  return s;
}

int validateSceneFiles(const std::vector<std::string>& files, std::ostream& out) {
#ifdef PLAYROOMS_WITH_VALIDATOR
  int problems = validateFiles(files, out);
  if (problems == 0) out << "playrooms: " << files.size() << (files.size() == 1 ? " file" : " files") << " clean\n";
  return problems == 0 ? 0 : 1;
#else
  (void)files;
  out << "playrooms: this build has no validator (no scene module)\n";
  return 2;
#endif
}

bool hasWindow() {
#ifdef PLAYROOMS_WITH_WINDOW
  return true;
#else
  return false;
#endif
}

}  // namespace playrooms
