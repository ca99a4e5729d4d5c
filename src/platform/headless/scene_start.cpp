/*
 * Prepares a world for its first scene and loads that scene, by file or by build index, reporting
 * failure as text. Both loaders go through loadNow, which listens to sceneLoaded during the
 * request to learn whether the scene came up. setUpWorldSystems has to run before them for the
 * room memory to hear that load.
 */
#include "platform/headless/scene_start.h"

#include <filesystem>

#include "platform/audio/audio_system.h"
#include "platform/core/asset_files.h"
#include "platform/core/world.h"
#include "platform/memory/room_memory.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_problem.h"

namespace playrooms {

namespace {

// Outside a frame the manager loads at once; a load that fails leaves sceneLoaded silent.
template <class Request>
std::string loadNow(World& world, Request request, const std::string& what) {
  SceneManager& manager = world.system<SceneManager>();
  bool loaded = false;
  manager.sceneLoaded.add(&loaded, [&loaded](int, const std::string&) { loaded = true; });
  bool accepted = request(manager);
  // The listener captures a local by reference, so it must be gone before this function returns.
  manager.sceneLoaded.remove(&loaded);
  if (loaded) return {};
  if (accepted && !manager.lastProblems().empty()) return formatProblem(manager.lastProblems().front());
  return what + " (see the log)";
}

}  // namespace

void setUpWorldSystems(World& world) {
  world.system<AudioSystem>();
  world.system<RoomMemory>();
}

std::string commandLineFile(const std::string& given) {
  std::error_code ec;
  // The content path wins when both exist; when neither does, the text comes back as given, so the
  // load error names what was typed.
  if (std::filesystem::exists(AssetFiles::resolve(given), ec) || !std::filesystem::exists(given, ec)) return given;
  return std::filesystem::absolute(given, ec).string();
}

std::string loadStartSceneFile(World& world, const std::string& path) {
  return loadNow(world, [&](SceneManager& m) { return m.loadSceneFile(path); }, "cannot load " + path);
}

std::string loadStartSceneIndex(World& world, int buildIndex) {
  return loadNow(world, [&](SceneManager& m) { return m.loadScene(buildIndex); },
                 "no scene with build index " + std::to_string(buildIndex));
}

}  // namespace playrooms
