// The project's ordered list of sorting layers: a later layer draws above an earlier one.
#pragma once

#include <string>
#include <vector>

namespace playrooms {

class SortingLayers {
 public:
  // Default list: "Background", "Default", "Character_Layer", "Drag_Layer", "UI".
  static const std::vector<std::string>& names();
  static void set(std::vector<std::string> names);
  // Position in the list; an unknown name draws as "Default" (logged once per name).
  static int index(const std::string& name);
  static bool known(const std::string& name);
};

}  // namespace playrooms
