/*
 * Turns scene requests by build index, name or path into one pending request and replaces the
 * World's scene when its turn comes. Requests that are not async run at once outside a frame, or
 * at the end of the current one; async ones wait until phase() sees a later frame end. perform()
 * reads and parses the new file before touching the old scene, then clears the old objects, sets
 * the World's scene fields and layer tables, and builds through SceneLoader. Unloading listeners
 * thus find the old state, and awaking objects the new one.
 */
#include "platform/scene/scene_manager.h"

#include <cstdio>

#include "platform/core/asset_files.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace playrooms {

using nlohmann::json;

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager& sceneManager() { return World::current().system<SceneManager>(); }

namespace {
std::string fnv1aHex(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  // Bytes are taken as unsigned so that one above 0x7f cannot sign-extend and flip the upper bits
  // of h.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}
}  // namespace

// The ids form a half-open range: with bounds 40 and 43, objects 40, 41 and 42 count. Before a
// load both bounds are 0, so nothing matches.
bool SceneManager::builtFromSceneFile(const SceneObject& o) const {
  return o.id() >= firstBuiltId_ && o.id() < endBuiltId_;
}

const BuildList& SceneManager::buildList() {
  if (!buildList_) loadBuildList();
  return *buildList_;
}

void SceneManager::setBuildList(BuildList list) {
  list.apply(world_);
  buildList_ = std::move(list);
}

bool SceneManager::loadBuildList(const std::string& path) {
  std::vector<SceneProblem> problems;
  auto list = readBuildList(path, problems);
  for (const auto& p : problems) Log::warning(formatProblem(p));
  // An unreadable list still installs an empty one, so buildList_ is set either way and
  // buildList() can dereference it.
  setBuildList(list ? std::move(*list) : BuildList{});
  return list.has_value() && problems.empty();
}

bool SceneManager::loadScene(int buildIndex) {
  const BuildEntry* e = buildList().byIndex(buildIndex);
  if (!e) {
    Log::error("No scene with build index " + std::to_string(buildIndex) + " in the build list");
    return false;
  }
  request({e->scene, e->index, e->name, false});
  return true;
}

bool SceneManager::loadSceneAsync(const std::string& name) {
  const BuildEntry* e = buildList().byName(name);
  if (!e) {
    Log::error("No scene named \"" + name + "\" in the build list");
    return false;
  }
  request({e->scene, e->index, e->name, true});
  return true;
}

bool SceneManager::loadSceneFile(const std::string& path) {
  // Read here only to give the caller an immediate false; perform() reads the file again when the
  // load runs.
  if (!AssetFiles::read(AssetFiles::resolve(path))) {
    Log::error("Scene file " + AssetFiles::resolve(path) + " not found");
    return false;
  }
  Request r{path, -1, "", false};
  if (const BuildEntry* e = buildList().byScene(path)) {
    r.index = e->index;
    r.name = e->name;
  }
  request(std::move(r));
  return true;
}

void SceneManager::request(Request r) {
  r.requestedInFrame = world_.time().frameCount;
  r.id = nextId_++;
  pending_ = std::move(r);
  if (!pending_->async) {
    if (world_.inFrame()) queue(pending_->id);
    else perform(pending_->id);
  }
}

void SceneManager::queue(uint64_t id) {
  // Captures the id, not the request: a callback whose request was replaced meanwhile finds
  // another id and does nothing.
  world_.runAtEndOfFrame([this, id] { perform(id); });
}

void SceneManager::phase(World&, FramePhase phase) {
  if (phase != FramePhase::EndOfFrame || !pending_ || !pending_->async) return;
  // An async request made in frame 10 is passed over at the end of frame 10 and queued at the end
  // of frame 11.
  if (world_.time().frameCount > pending_->requestedInFrame) queue(pending_->id);
}

void SceneManager::perform(uint64_t id) {
  // A later request replaced this one while it waited.
  if (!pending_ || pending_->id != id) return;
  // Taken out of pending_ first, so that a load requested by a listener or an awaking object is
  // kept as a new request.
  Request r = std::move(*pending_);
  pending_.reset();

  std::vector<SceneProblem> problems;
  std::string file = AssetFiles::resolve(r.file);
  std::optional<std::string> text = AssetFiles::read(file);
  std::optional<JsonFile> doc;
  if (text) doc = parseJsonText(*text, file, problems);
  else problems.push_back({file, "", "", "file not found or unreadable"});
  if (doc && !doc->value.is_object())
    problems.push_back({file, "", "", "a scene file holds one JSON object with \"objects\", not " + shownValue(doc->value)});
  // Keys written twice are not among the problems here; they reach the loader through
  // doc->duplicates and do not stop the load.
  if (!doc || !problems.empty()) {
    // Better the old scene than an empty screen.
    for (const auto& p : problems) Log::error(formatProblem(p) + " (scene not loaded)");
    lastProblems_ = std::move(problems);
    return;
  }
  // Play is finished first, so that what hears the scene go (the room's memory) sees it at rest.
  world_.finishPlayOfScene();
  sceneUnloading.raise(world_.activeSceneIndex, world_.activeSceneName);
  world_.clearSceneObjects();
  activeFile_ = file;
  activeHash_ = fnv1aHex(*text);
  std::string name = r.name;
  const json& value = doc->value;
  if (name.empty() && value.contains("name") && value["name"].is_string()) name = value["name"].get<std::string>();
  if (name.empty()) {
    // The last resort is the file name without its final extension: "scenes/room.v2.json" gives
    // "room.v2".
    auto slash = file.find_last_of('/');
    name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  }
  // Set before the objects awake: behaviours read the scene they are in at creation.
  world_.activeSceneIndex = r.index;
  world_.activeSceneName = name;
  world_.activeSceneFile = r.file;
  // Every scene starts from the project's layer tables and the build list's: what one scene
  // declares for itself does not reach the next.
  world_.layers() = LayerTable();
  world_.sortingLayers() = SortingLayerTable();
  buildList().apply(world_);
  SceneLoader loader(world_);
  firstBuiltId_ = world_.nextObjectId();
  loader.loadSceneJson(value, file, doc->duplicates);
  endBuiltId_ = loader.endOfBuiltIds();
  problems.insert(problems.end(), loader.problems().begin(), loader.problems().end());
  lastProblems_ = std::move(problems);
  sceneLoaded.raise(r.index, name);
}

}  // namespace playrooms
