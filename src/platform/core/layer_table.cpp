/*
 * Maps layer names to 32 fixed slots, where an empty string marks a slot without a name.
 */
#include "platform/core/layer_table.h"

namespace playrooms {

LayerTable::LayerTable() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  names_[8] = "InteractableObject";
}

int LayerTable::find(const std::string& name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kSlots; ++i)
    if (names_[i] == name) return i;
  return -1;
}

int LayerTable::declare(const std::string& name) {
  if (name.empty()) return -1;
  // A known name keeps its slot, so declaring it again changes nothing. In a new table the first
  // new name gets slot 9, as 8 is taken.
  if (int i = find(name); i >= 0) return i;
  for (int i = kFirstFree; i < kSlots; ++i)
    if (names_[i].empty()) {
      names_[i] = name;
      return i;
    }
  return -1;
}

std::string LayerTable::name(int index) const {
  return index >= 0 && index < kSlots ? names_[index] : std::string();
}

}  // namespace playrooms
