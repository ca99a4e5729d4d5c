// The cache of a library of loaded assets (sprites, clips, sounds), by key, that remembers the
// order entries came in: forgetSince(n) drops everything loaded after the first n, so that a
// caller can give back exactly what one stretch of work loaded (the fuzz targets, each run).
// Hashed: scene loads ask it for every sprite field.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace playrooms {

template <class V>
class AssetCache {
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
  // In the order the entries came in.
  template <class F>
  void forEach(F&& f) const {
    for (const std::string& key : order_) f(key, entries_.at(key));
  }

 private:
  std::unordered_map<std::string, V> entries_;
  std::vector<std::string> order_;
};

}  // namespace playrooms
