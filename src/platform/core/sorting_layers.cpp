#include "platform/core/sorting_layers.h"

#include <algorithm>
#include <set>

#include "platform/core/log.h"

namespace playrooms {

namespace {
std::vector<std::string>& list() {
  static std::vector<std::string> l = {"Background", "Default", "Character_Layer", "Drag_Layer", "UI"};
  return l;
}
}  // namespace

const std::vector<std::string>& SortingLayers::names() { return list(); }

void SortingLayers::set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  list() = std::move(names);
}

bool SortingLayers::known(const std::string& name) {
  return std::find(list().begin(), list().end(), name) != list().end();
}

int SortingLayers::index(const std::string& name) {
  auto& l = list();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  static std::set<std::string> warned;
  if (warned.insert(name).second) Log::warning("Unknown sorting layer \"" + name + "\"; drawing it as Default");
  return static_cast<int>(std::find(l.begin(), l.end(), "Default") - l.begin());
}

}  // namespace playrooms
