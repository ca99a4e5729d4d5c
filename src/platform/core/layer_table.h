// One world's physics layer names (slots 0..31). A new table holds the project's layers;
// scenes and the build list may declare more for the world they are loaded into.
#pragma once

#include <array>
#include <string>

namespace playrooms {

class LayerTable {
 public:
  static constexpr int kSlots = 32;
  static constexpr int kFirstFree = 8;  // the slots below are the project's fixed ones

  // The project's layers: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5,
  // "InteractableObject" 8.
  LayerTable();

  // -1 for a name not in the table.
  int find(const std::string& name) const;
  // The name's slot, given the next free one when it is new; -1 when all are taken.
  int declare(const std::string& name);
  // Empty for a slot without a name or out of range.
  std::string name(int index) const;

 private:
  std::array<std::string, kSlots> names_;
};

}  // namespace playrooms
