// Component: a part of a scene object. Behaviours override the lifecycle moments they need;
// the World calls them in the fixed frame order (see world.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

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
  // Rises with every component attached to a world: older components have smaller numbers.
  uint64_t creationOrder() const { return order_; }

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
  // Trigger contacts of this object's colliders, at the fixed step. Physics calls only the
  // moments the component's type overrides (see momentsOf), so a sprite or a plain
  // behaviour beside a collider costs its pairs nothing.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  static constexpr uint8_t kHearsEnter = 1, kHearsStay = 2, kHearsExit = 4;
  // The trigger moments this component's type listens to, fixed when its type was registered.
  uint8_t hearsTriggers() const { return hearsTriggers_; }

  // Whether the frame loop calls update/lateUpdate; asked once, when the component is added.
  // A class that overrides neither is never called anyway (see momentsOf); one that does may
  // still say no.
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
  bool waitsForStart_ = true;  // goes through the start pass (see World::attach)
  bool destroyed_ = false;
  uint64_t order_ = 0;  // creation order
  uint8_t hearsTriggers_ = 0;  // copied from the type when attached
};

// Game behaviours derive from Behaviour; the name only says what the class is for.
class Behaviour : public Component {};

// The moments a component class has code for: those it, or a class between it and Component,
// overrides. Worked out from the class itself when its type is registered (momentsOf), so that
// the world and physics never call what would do nothing: a sprite beside a trigger box hears no
// contact, and a component with no start, update or late update of its own is in no pass.
struct ClassMoments {
  uint8_t triggers = Component::kHearsEnter | Component::kHearsStay | Component::kHearsExit;
  bool start = true;
  bool update = true;
  bool lateUpdate = true;
};

template <class T>
constexpr ClassMoments momentsOf() {
  using Frame = void (Component::*)();
  using Contact = void (Component::*)(Collider&);
  ClassMoments m;
  m.triggers = 0;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), Contact>) m.triggers |= Component::kHearsEnter;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), Contact>) m.triggers |= Component::kHearsStay;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), Contact>) m.triggers |= Component::kHearsExit;
  m.start = !std::is_same_v<decltype(&T::start), Frame>;
  m.update = !std::is_same_v<decltype(&T::update), Frame>;
  m.lateUpdate = !std::is_same_v<decltype(&T::lateUpdate), Frame>;
  return m;
}

}  // namespace playrooms
