// SceneObject: a named object of the scene with a tag, a layer, active flags, a node and
// components. Objects are created and destroyed through the World; destruction is deferred to
// the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"

namespace playrooms {

class World;
struct TypeInfo;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(World& world, std::string name, uint64_t id);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& world() const { return *world_; }
  Node& node() const { return *node_; }
  uint64_t id() const { return id_; }

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Objects marked so are kept when another scene loads.
  bool surviveSceneLoad = false;

  // Path from the root: "/Room/Shelf/Point". See World::findByPath for siblings of one name.
  // Costs the object's depth times its siblings, unless a PathCache is alive.
  std::string path() const;

  // One part of an object path: "Point[2]" is ("Point", 2), "Point" is ("Point", 0). Nothing
  // when the "[n]" index is larger than kMaxPathIndex: no object can be there.
  struct PathPart {
    std::string_view name;
    int index = 0;
  };
  static constexpr int kMaxPathIndex = 1'000'000;
  static std::optional<PathPart> parsePathPart(std::string_view part);
  // Why objects of this name could not be told apart by path ("/" or a trailing "[n]" in it,
  // or a name that is empty, "." or ".."); empty when the name is fine.
  static std::string nameProblem(std::string_view name);
  SceneObject* parentObject() const;

  template <class T>
  T& addComponent();
  Component& addComponent(const TypeInfo& type);

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // This object first, then its descendants depth first in child order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  bool isDestroyed() const { return destroyed_; }
  std::shared_ptr<SceneObject> sharedFromBase() { return shared_from_this(); }

  // The trigger moments some component here listens to (Component::kHears* bits), so that
  // physics can pass an object by without looking at its components.
  uint8_t hearsTriggers() const { return hearsTriggers_; }

 private:
  friend class World;
  World* world_;
  uint64_t id_;
  std::shared_ptr<Node> node_;
  std::vector<std::shared_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  uint8_t hearsTriggers_ = 0;
};

// Every live object's path, worked out in one walk of the world; while it lives, path() of any of
// them answers from it. For code that asks many paths of an unchanging world (writing a dump):
// asking each on its own would cost the square of the objects in a flat scene.
class PathCache {
 public:
  explicit PathCache(const World& world);
  ~PathCache();
  PathCache(const PathCache&) = delete;
  PathCache& operator=(const PathCache&) = delete;

 private:
  friend class SceneObject;
  std::unordered_map<const SceneObject*, std::string> paths_;
  const PathCache* previous_;
};

}  // namespace playrooms

#include "platform/core/scene_object_impl.h"
