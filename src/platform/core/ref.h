// Ref<T>: a checked reference to a scene object, a node or a component. It never owns what it
// points at and never dangles: once the target is destroyed the reference reads as empty, and
// dereferencing an empty reference throws SetupError instead of crashing.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/setup_error.h"

namespace playrooms {

std::string describeMissing(const std::type_info& type);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : target_(target), raw_(target.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.weak()), raw_(other.weak().expired() ? nullptr : other.rawTarget()) {}
  // From a live object the runtime owns (components, nodes and objects are all shared-owned).
  explicit Ref(T* target) {
    if (target) target_ = std::static_pointer_cast<T>(target->sharedFromBase());
    raw_ = target;
  }

  // Null when empty or when the target has been destroyed. While the target's owners have not
  // let it go it is alive, so the pointer kept beside the weak one is read without taking a
  // share (the game's objects live on its one thread).
  T* get() const {
    if (!raw_ || target_.expired() || isDead(*raw_)) return nullptr;
    return raw_;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return get() == nullptr; }

  T& operator*() const { return checked(); }
  T* operator->() const { return &checked(); }
  T& checked() const {
    T* p = get();
    if (!p) throw SetupError(describeMissing(typeid(T)));
    return *p;
  }

  void reset() {
    target_.reset();
    raw_ = nullptr;
  }
  const std::weak_ptr<T>& weak() const { return target_; }
  // What it was made from, alive or not: for converting between reference types only.
  T* rawTarget() const { return raw_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  // Destroyed-but-not-yet-freed targets read as empty: the destroy has been asked for.
  static bool isDead(const T& t) { return t.isDestroyed(); }
  std::weak_ptr<T> target_;
  T* raw_ = nullptr;
};

}  // namespace playrooms
