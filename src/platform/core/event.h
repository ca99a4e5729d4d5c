// Multicast events. Handlers run in the order they were added; a handler is removed by the
// identity it was added with (target object and member function, or an explicit token).
// Adding or removing during a raise is safe: a handler removed mid-raise is not called later in
// that raise, one added mid-raise is first called in the next raise. A handler that throws a
// exception is logged and the raise goes on with the next handler.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/setup_error.h"

namespace playrooms {

class Component;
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
    if constexpr (std::is_base_of_v<Component, T>) h.owner = target;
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
      try {
        handlers_[i].call(args...);
      } catch (const std::exception& e) {
        reportHandlerError(handlers_[i].owner, e);
      }
    }
    if (--raising_ == 0) compact();
  }

  size_t size() const {
    size_t n = 0;
    for (auto& h : handlers_) n += h.removed ? 0 : 1;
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
    const Component* owner = nullptr;
    Key key;
    std::function<void(Args...)> call;
    bool removed = false;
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
