// SceneManager: switches scenes. A load replaces the scene: every root object not marked
// surviveSceneLoad is destroyed, then the new file is built (see SceneLoader).
//
//   loadScene(index)      by build index; at the end of the current frame (at once when called
//                         outside a frame, as at start-up)
//   loadSceneAsync(name)  by build-list name; at the end of the first frame that begins after
//                         the call, so the current frame and the next one still run the old scene
//   loadSceneFile(path)   a file directly (the headless runner's --scene); its index is the
//                         build list's when the file is listed there, -1 otherwise; timed as
//                         loadScene
//
// A file that cannot be read or parsed leaves the current scene in place (logged).
// Only one load waits at a time: a later request replaces an earlier one still waiting.
// activeSceneIndex/activeSceneName are set before the new objects awake, and sceneLoaded is
// raised once they have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/world.h"
#include "platform/scene/build_list.h"
#include "platform/scene/scene_problem.h"

namespace playrooms {

class SceneManager : public WorldSystem {
 public:
  explicit SceneManager(World& world);

  // The build list, read from kBuildListPath on first need (an empty list if unreadable).
  const BuildList& buildList();
  // Installs a list (and its layers and sorting layers).
  void setBuildList(BuildList list);
  // Reads and installs a list file; false when it had problems (what could be read is kept).
  bool loadBuildList(const std::string& path = kBuildListPath);

  // False (and a log line) when the index or name is not in the build list.
  bool loadScene(int buildIndex);
  bool loadSceneAsync(const std::string& name);
  bool loadSceneFile(const std::string& path);
  bool loadPending() const { return pending_.has_value(); }

  int activeSceneIndex() const { return world_.activeSceneIndex; }
  const std::string& activeSceneName() const { return world_.activeSceneName; }
  // Problems of the last scene file loaded (also logged).
  const std::vector<SceneProblem>& lastProblems() const { return lastProblems_; }

  // (build index, scene name) after a scene has loaded and its objects have awoken.
  Event<int, const std::string&> sceneLoaded;
  // (build index, scene name) of the scene about to be replaced, while its objects still stand.
  Event<int, const std::string&> sceneUnloading;

  // The active scene's file as loaded, and a hash of its text (64-bit FNV-1a, as 16 hex digits).
  const std::string& activeSceneFile() const { return activeFile_; }
  const std::string& activeSceneHash() const { return activeHash_; }
  // Whether an object was built from the active scene's file (a template it names included),
  // rather than made later by the game's code.
  bool builtFromSceneFile(const SceneObject& o) const;

  void phase(World& world, FramePhase phase) override;

 private:
  struct Request {
    std::string file;
    int index = -1;
    std::string name;
    bool async = false;
    int64_t requestedInFrame = 0;
    uint64_t id = 0;
  };
  void request(Request r);
  void queue(uint64_t id);
  void perform(uint64_t id);

  World& world_;
  std::optional<BuildList> buildList_;
  std::vector<SceneProblem> lastProblems_;
  std::optional<Request> pending_;
  uint64_t nextId_ = 1;
  std::string activeFile_, activeHash_;
  uint64_t firstBuiltId_ = 0, endBuiltId_ = 0;  // ids of the objects the file built
};

// The scene manager of World::current().
SceneManager& sceneManager();

}  // namespace playrooms
