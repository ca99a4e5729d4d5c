/*
 * Maps layer names to draw order, which is simply their position in the list. set() makes sure
 * "Default" is present, and index() depends on that for its fallback position.
 */
#include "platform/core/sorting_layer_table.h"

#include <algorithm>

#include "platform/core/log.h"

namespace playrooms {

const std::vector<std::string>& SortingLayerTable::projectNames() {
  static const std::vector<std::string> names = {"Background", "Default", "Character_Layer", "Drag_Layer", "UI"};
  return names;
}

void SortingLayerTable::set(std::vector<std::string> names) {
  // {"A", "B"} becomes {"Default", "A", "B"}, shifting the given layers up by one.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  names_ = std::move(names);
}

bool SortingLayerTable::known(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SortingLayerTable::index(const std::string& name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) return static_cast<int>(it - names_.begin());
  // insert() reports true only for a name not seen before; the record outlives a later set().
  if (warned_.insert(name).second) Log::warning("Unknown sorting layer \"" + name + "\"; drawing it as Default");
  return static_cast<int>(std::find(names_.begin(), names_.end(), "Default") - names_.begin());
}

}  // namespace playrooms
