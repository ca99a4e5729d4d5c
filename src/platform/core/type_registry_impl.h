// Template bodies of type_registry.h that need the complete scene object.
#pragma once

#include "platform/core/scene_object.h"

namespace playrooms {

// Converts references between live pointers and scene data: write gives the owning object's path,
// or JSON null when the Ref is empty, and bind points a Ref at an object already located, or at
// its T.
template <class T>
json FieldCodec<Ref<T>>::write(const Ref<T>& v) {
  T* p = v.get();
  if (!p) return nullptr;
  if constexpr (std::is_same_v<T, SceneObject>) {
    return p->path();
  } else {
    return p->object().path();
  }
}

// An empty Ref still appends a nullptr, so each call adds exactly one entry.
template <class T>
void RefTargets<Ref<T>>::add(const Ref<T>& ref, std::vector<const SceneObject*>& out) {
  T* p = ref.get();
  if constexpr (std::is_same_v<T, SceneObject>) out.push_back(p);
  else out.push_back(p ? &p->object() : nullptr);
}

// Returns an empty string on success; on failure returns the error text and leaves v unchanged.
template <class T>
std::string FieldCodec<Ref<T>>::bind(Ref<T>& v, SceneObject& o) {
  if constexpr (std::is_same_v<T, SceneObject>) {
    v = Ref<T>(o.shared_from_this());
  } else if constexpr (std::is_same_v<T, Node>) {
    v = Ref<T>(o.node().shared_from_this());
  } else {
    T* c = o.getComponent<T>();
    if (!c) return "object " + o.path() + " has no component of the referenced type";
    // The downcast needs no runtime check because getComponent<T>() has already matched the type.
    v = Ref<T>(std::static_pointer_cast<T>(c->shared_from_this()));
  }
  return {};
}

}  // namespace playrooms
