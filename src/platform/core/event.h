// Multicast events. Handlers run in the order they were added; a handler is removed by the
// identity it was added with (target object and member function, or an explicit token).
// Adding or removing during a raise is safe: a handler removed mid-raise is not called later in
// that raise, one added mid-raise is first called in the next raise. A handler that throws an
// exception is logged and the raise goes on with the next handler.
//
// A member handler of a component holds its component weakly: once the component is destroyed
// the handler is never called again and is dropped, even if nobody removed it.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/setup_error.h"

namespace playrooms {

// Logs an error raised inside an event handler, naming the handler's object when it is a component.
void reportHandlerError(const Component* owner, const std::exception& error);

template <class... Args>
class Event {
 public:
  // Member-function handler; removed by the same (target, method) pair.
  template <class T>
  void add(T* target, void (T::*method)(Args...)) {
    Handler h;
    h.target = target;
    if constexpr (std::is_base_of_v<Component, T>) {
      h.component = target;
      // Components the world made are shared-owned; a free-standing one is held as before.
      std::weak_ptr<Component> weak = static_cast<Component*>(target)->weak_from_this();
      if (!weak.expired()) {
        h.owner = std::move(weak);
        h.owned = true;
      }
    }
    h.key = keyOf(method);
    h.call = [target, method](Args... args) { (target->*method)(args...); };
    handlers_.push_back(std::move(h));
  }
  template <class T>
  void remove(T* target, void (T::*method)(Args...)) {
    removeWhere(target, keyOf(method));
  }
  // Free handler with an explicit identity token.
  void add(const void* token, std::function<void(Args...)> fn) {
    Handler h;
    h.target = token;
    h.call = std::move(fn);
    handlers_.push_back(std::move(h));
  }
  void remove(const void* token) { removeWhere(token, {}); }

  void raise(Args... args) {
    ++raising_;
    size_t count = handlers_.size();  // handlers added during the raise wait for the next one
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
      if (handlers_[i].removed) continue;
      std::shared_ptr<Component> alive;  // keeps the component while its handler runs
      if (handlers_[i].owned) {
        alive = handlers_[i].owner.lock();
        if (!alive || alive->isDestroyed()) {
          handlers_[i].removed = true;  // its component is gone: never called again
          continue;
        }
      }
      const Component* component = handlers_[i].component;
      try {
        handlers_[i].call(args...);
      } catch (const std::exception& e) {
        reportHandlerError(component, e);
      }
    }
    if (--raising_ == 0) compact();
  }

  // Handlers that would be called: removed ones and those of destroyed components do not count.
  size_t size() const {
    size_t n = 0;
    for (auto& h : handlers_) n += h.removed || !h.live() ? 0 : 1;
    return n;
  }
  void clear() {
    for (auto& h : handlers_) h.removed = true;
    if (raising_ == 0) compact();
  }

 private:
  using Key = std::string;
  struct Handler {
    const void* target = nullptr;
    const Component* component = nullptr;  // the handler's component, for error reports
    std::weak_ptr<Component> owner;        // set for member handlers of world-made components
    bool owned = false;
    Key key;
    std::function<void(Args...)> call;
    bool removed = false;
    bool live() const {
      if (!owned) return true;
      auto o = owner.lock();
      return o && !o->isDestroyed();
    }
  };
  template <class M>
  static Key keyOf(M method) {
    Key k(sizeof(M), '\0');
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  void removeWhere(const void* target, const Key& key) {
    // Removes the most recently added matching handler, so add/remove pairs nest.
    for (size_t i = handlers_.size(); i-- > 0;) {
      auto& h = handlers_[i];
      if (!h.removed && h.target == target && h.key == key) {
        h.removed = true;
        break;
      }
    }
    if (raising_ == 0) compact();
  }
  void compact() {
    std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
  }
  std::vector<Handler> handlers_;
  int raising_ = 0;
};

}  // namespace playrooms
