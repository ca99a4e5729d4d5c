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
  // The primary pointer pressed, held (each frame) and released on this object's collider.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  // Trigger contacts of this object's colliders, at the fixed step. Physics calls only the
  // moments the component's type overrides (see triggerMomentsOf), so a sprite or a plain
  // behaviour beside a collider costs its pairs nothing.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  static constexpr uint8_t kHearsEnter = 1, kHearsStay = 2, kHearsExit = 4;
  // The trigger moments this component's type listens to, fixed when its type was registered.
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
  bool waitsForStart_ = true;  // goes through the start pass (see overridesStart)
  bool destroyed_ = false;
  uint64_t order_ = 0;  // creation order
  uint8_t hearsTriggers_ = 0;  // copied from the type when attached
};

// Game behaviours derive from Behaviour; the name only says what the class is for.
class Behaviour : public Component {};

// The trigger moments a component class listens to: those it, or a class between it and
// Component, overrides. Worked out from the class itself when its type is registered, so no
// type can listen without saying so, nor be called for moments it ignores.
// Whether a component class has a before-first-frame step of its own (it, or a class between it
// and Component, overrides start): one without it and without frame calls is started at once.
template <class T>
constexpr bool overridesStart() {
  return !std::is_same_v<decltype(&T::start), void (Component::*)()>;
}

template <class T>
constexpr uint8_t triggerMomentsOf() {
  using Moment = void (Component::*)(Collider&);
  uint8_t moments = 0;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), Moment>) moments |= Component::kHearsEnter;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), Moment>) moments |= Component::kHearsStay;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), Moment>) moments |= Component::kHearsExit;
  return moments;
}

}  // namespace playrooms
