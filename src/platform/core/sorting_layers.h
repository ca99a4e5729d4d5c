// The current world's ordered list of sorting layers (World::sortingLayers()): a later layer
// draws above an earlier one. Without a world, the project's list.
#pragma once

#include <string>
#include <vector>

#include "platform/core/sorting_layer_table.h"

namespace playrooms {

class SortingLayers {
 public:
  // Project list: "Background", "Default", "Character_Layer", "Drag_Layer", "UI".
  static const std::vector<std::string>& names();
  static void set(std::vector<std::string> names);
  // Position in the list; an unknown name draws as "Default" (logged once per name).
  static int index(const std::string& name);
  static bool known(const std::string& name);
};

}  // namespace playrooms
