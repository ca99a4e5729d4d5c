// Template bodies of scene_object.h.
#pragma once

#include "platform/core/type_registry.h"

namespace playrooms {

// Goes through the TypeInfo overload, so T's companions are attached before T itself.
template <class T>
T& SceneObject::addComponent() {
  const TypeInfo& info = TypeRegistry::global().infoFor(
      typeid(T), [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); }, momentsOf<T>());
  return static_cast<T&>(addComponent(info));
}

// Matching is by dynamic_cast, so T may also be a base class of the component. The first match in
// components_ wins, and components already destroyed are passed over.
template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  // Returning here skips the whole branch: the children of an inactive object are not visited
  // either.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Node* child : node_->children())
    if (T* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

// Each call collects its own branch and the caller appends it whole, which keeps the depth-first
// order.
template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (Node* child : node_->children()) {
    auto more = child->object().getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  // The search begins at this object, not its parent, and takes no account of active flags.
  for (const SceneObject* o = this; o; o = o->parentObject())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace playrooms
