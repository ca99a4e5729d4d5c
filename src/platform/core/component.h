// Component: a part of a scene object. Behaviours override the lifecycle moments they need;
// the World calls them in the fixed frame order (see world.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace playrooms {

class SceneObject;
class Node;
class Collider;
struct TypeInfo;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;

  SceneObject& object() const { return *owner_; }
  Node& node() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  bool isDestroyed() const;
  std::shared_ptr<Component> sharedFromBase() { return shared_from_this(); }

  // Lifecycle moments.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // A remembered room has just been put back (every object's fields, state and flags as they
  // were left), before its first frame: re-derive what the room memory does not keep, such
  // as the look of a screen button that shows a room state.
  virtual void onRestored() {}
  // The primary pointer pressed, held (each frame) and released on this object's collider.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  // Trigger contacts of this object's colliders, at the fixed step. These defaults hear
  // nothing and say so: once one has run, physics stops calling that moment on this component
  // (so an override should not call them).
  virtual void onTriggerEnter(Collider&) { hearsTriggers_ &= ~kHearsEnter; }
  virtual void onTriggerStay(Collider&) { hearsTriggers_ &= ~kHearsStay; }
  virtual void onTriggerExit(Collider&) { hearsTriggers_ &= ~kHearsExit; }
  static constexpr uint8_t kHearsEnter = 1, kHearsStay = 2, kHearsExit = 4;
  // Which trigger moments may still have a listener here (every one until shown otherwise).
  uint8_t hearsTriggers() const { return hearsTriggers_; }

  // Whether the frame loop calls update/lateUpdate; asked once, when the component is added.
  // Plain data components (sprites, colliders) say no so that big scenes stay cheap.
  virtual bool wantsFrameCalls() const { return true; }

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable is owed
  bool started_ = false;
  bool destroyed_ = false;
  uint64_t order_ = 0;  // creation order
  uint8_t hearsTriggers_ = kHearsEnter | kHearsStay | kHearsExit;
};

// Game behaviours derive from Behaviour; the name only says what the class is for.
class Behaviour : public Component {};

}  // namespace playrooms
