// The cache of a library of loaded assets (sprites, clips, sounds), by key, that remembers the
// order entries came in: forgetSince(n) drops everything loaded after the first n, so that a
// caller can give back exactly what one stretch of work loaded (the fuzz targets, each run).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace playrooms {

template <class V>
class PathCache {
 public:
  const V* find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  void insert(const std::string& key, V value) {
    if (entries_.insert_or_assign(key, std::move(value)).second) order_.push_back(key);
  }
  void clear() {
    entries_.clear();
    order_.clear();
  }
  size_t size() const { return order_.size(); }
  void forgetSince(size_t count) {
    while (order_.size() > count) {
      entries_.erase(order_.back());
      order_.pop_back();
    }
  }
  template <class F>
  void forEach(F&& f) const {
    for (const auto& [key, value] : entries_) f(key, value);
  }

 private:
  std::map<std::string, V> entries_;
  std::vector<std::string> order_;
};

}  // namespace playrooms
