// SceneLoader: builds the objects of a scene file or a template file in a World. Every object of
// the file exists, and every reference in it is bound, before any awake/onEnable runs. Problems
// (unknown type or field, wrong type, unresolved reference, bad JSON) are
// collected with file, object path and field; loading goes on past each of them. Objects nest at
// most Node::kMaxDepth deep and one load builds at most kMaxObjects of them.
// The file format and its limits are described in docs/scene-format.md.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene_problem.h"

namespace playrooms {

class World;
class Node;
class SceneObject;
class Component;
struct TypeInfo;

struct LoadOptions {
  // False keeps the awake/onEnable moments pending forever: nothing of the game runs (the
  // validator builds into a scratch world this way).
  bool runLifecycle = true;
  // Each problem also goes to the log as a warning.
  bool logProblems = true;
  // Report asset files (sprites, clips, sounds) that cannot be read.
  bool checkAssets = false;
  // A template checked on its own: its absolute paths name objects of the scene it will be
  // placed in, so those that find nothing here are not problems.
  bool absolutePathsResolvedLater = false;
};

class SceneLoader {
 public:
  static constexpr int kMaxObjects = 100'000;
  static constexpr int kMaxTemplateNesting = 32;
  // Problems listed per load; past it they are only counted, in one last line.
  static constexpr int kMaxProblems = 1000;

  // Component types come from TypeRegistry::global().
  explicit SceneLoader(World& world, LoadOptions options = {});
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // A scene file ({"name", "objects", "layers", "sortingLayers"}): its objects become roots.
  // False when the file could not be read or parsed at all, or holds no JSON object.
  bool loadScene(const std::string& path);
  // `duplicates` are the keys its text writes twice (from parseJsonText), reported where they are.
  bool loadSceneJson(const nlohmann::json& doc, const std::string& file,
                     const std::vector<JsonDuplicateKey>& duplicates = {});
  // A template file (one object tree), built under `parent`. nullptr when nothing could be built.
  SceneObject* loadTemplate(const std::string& path, Node* parent = nullptr);

  const std::vector<SceneProblem>& problems() const { return problems_; }
  // The root objects this loader built, in file order.
  const std::vector<SceneObject*>& built() const { return built_; }
  // The scene file's "name", when it has one.
  const std::string& sceneName() const { return sceneName_; }
  // With checkAssets: the sound recipes and clips the file's fields use, by kind ("sound recipe",
  // "clip"), as resolved paths.
  const std::map<std::string, std::set<std::string>>& assetsUsed() const { return assetsUsed_; }
  // The first object id after those the file built (objects the lifecycle moments made come
  // after it); 0 before a load.
  uint64_t endOfBuiltIds() const { return endOfBuiltIds_; }

 private:
  class Context;
  struct PendingRef;
  struct Checked;

  SceneObject* buildObject(const nlohmann::json& j, Node* parent, const std::string& file);
  SceneObject* buildObjectUnguarded(const nlohmann::json& j, Node* parent, const std::string& file);
  void applyObject(SceneObject& o, const nlohmann::json& j, const std::string& file, bool isOverride);
  void applyComponents(SceneObject& o, const nlohmann::json& list, const std::string& file);
  void applyComponent(SceneObject& o, const nlohmann::json& entry, const std::string& file,
                      std::map<std::string, int>& seen);
  void checkCompanions(SceneObject& o, const TypeInfo& info, const std::string& file);
  void readField(Component& c, const std::string& key, const nlohmann::json& value, const std::string& file);
  const nlohmann::json* templateJson(const std::string& path, const std::string& file, const std::string& where,
                                     std::string& resolved);
  void declareLayers(const nlohmann::json& doc, const std::string& file);
  void noteDuplicates(const std::vector<JsonDuplicateKey>& duplicates, const std::string& file);
  // Reports the keys written twice in `object` (a JSON object of the file) at this place.
  void reportDuplicates(const nlohmann::json& object, const std::string& file, const std::string& objectPath,
                        const std::string& fieldPrefix);
  // The same for every object nested in a field's value.
  void reportDuplicatesWithin(const nlohmann::json& value, const std::string& file, const std::string& objectPath,
                              const std::string& field);
  void finish();
  void addProblem(SceneProblem p);
  void problem(const std::string& file, const std::string& objectPath, const std::string& field,
               const std::string& message);
  // The object's path is worked out only when the problem is listed.
  void problem(const std::string& file, const SceneObject* object, const std::string& field,
               const std::string& message);
  bool full() const;

  World& world_;
  LoadOptions options_;
  std::vector<SceneProblem> problems_;
  std::vector<SceneObject*> built_;
  std::string sceneName_;
  std::vector<std::unique_ptr<PendingRef>> pending_;
  std::vector<Checked> checked_;
  std::map<std::string, std::shared_ptr<const JsonFile>> templates_;  // held while the load uses them
  std::vector<std::string> templateStack_;                         // catches a template holding itself
  struct AssetFault {
    std::string message;  // empty: the file is fine
  };
  std::map<std::string, AssetFault> assetState_;
  std::map<std::string, std::set<std::string>> assetsUsed_;
  struct Duplicate {
    JsonDuplicateKey key;
    std::string file;
    bool reported = false;
  };
  std::multimap<const nlohmann::json::object_t*, Duplicate> duplicates_;
  int objectCount_ = 0;
  uint64_t endOfBuiltIds_ = 0;
  int unlisted_ = 0;
  bool tooManyObjects_ = false;
  // The reference binders each field's last read left: a field read again (an override) drops
  // them. Only fields that left binders are kept, looked up by hash, so neither plain fields
  // nor overrides cost more in a larger scene.
  struct FieldKey {
    const Component* component;
    std::string key;
    bool operator==(const FieldKey&) const = default;
  };
  struct FieldKeyHash {
    size_t operator()(const FieldKey& k) const {
      return std::hash<const void*>()(k.component) ^ (std::hash<std::string>()(k.key) * 31);
    }
  };
  std::unordered_map<FieldKey, std::vector<PendingRef*>, FieldKeyHash> readFields_;
  std::unique_ptr<Context> context_;
};

}  // namespace playrooms
