/*
 * Forwards layer queries to the current world's table and falls back on the fixed project list
 * when there is no world. The current world is looked up on each call, so results can change with
 * it.
 */
#include "platform/core/sorting_layers.h"

#include <algorithm>

#include "platform/core/world.h"

namespace playrooms {

const std::vector<std::string>& SortingLayers::names() {
  World* w = World::tryCurrent();
  return w ? w->sortingLayers().names() : SortingLayerTable::projectNames();
}

void SortingLayers::set(std::vector<std::string> names) {
  // Without a world there is no table to change, and the names are dropped.
  if (World* w = World::tryCurrent()) w->sortingLayers().set(std::move(names));
}

int SortingLayers::index(const std::string& name) {
  if (World* w = World::tryCurrent()) return w->sortingLayers().index(name);
  // The same fallback to "Default" as in the table, but without a warning.
  const auto& l = SortingLayerTable::projectNames();
  auto it = std::find(l.begin(), l.end(), name);
  return static_cast<int>((it != l.end() ? it : std::find(l.begin(), l.end(), "Default")) - l.begin());
}

bool SortingLayers::known(const std::string& name) {
  const auto& l = names();
  return std::find(l.begin(), l.end(), name) != l.end();
}

}  // namespace playrooms
