// One world's ordered list of sorting layers: a later layer draws above an earlier one. A new
// table holds the project's list; a scene or the build list may replace it for its world.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace playrooms {

class SortingLayerTable {
 public:
  // The project's list: "Background", "Default", "Character_Layer", "Drag_Layer", "UI".
  static const std::vector<std::string>& projectNames();

  const std::vector<std::string>& names() const { return names_; }
  // "Default" is always in the list: it is put first when missing.
  void set(std::vector<std::string> names);
  // Position in the list; an unknown name draws as "Default" (logged once per name).
  int index(const std::string& name);
  bool known(const std::string& name) const;

 private:
  std::vector<std::string> names_ = projectNames();
  std::set<std::string> warned_;
};

}  // namespace playrooms
