// Named physics layers (0..31) and masks. "Default" is 0, "Ignore Raycast" 2; the project's and
// a scene's own names ("InteractableObject", ...) take the next free slots when first named.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace playrooms {

using LayerMask = uint32_t;

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr LayerMask kAll = 0xffffffffu;
  // Every layer but "Ignore Raycast": what queries use unless told otherwise.
  static constexpr LayerMask kDefaultQuery = kAll & ~(1u << kIgnoreRaycast);

  // The layer's index; a new name gets the next free slot, -1 when all 32 are taken.
  static int index(const std::string& name);
  // Only looks up: -1 for a name never seen.
  static int find(const std::string& name);
  static std::string name(int index);
  static LayerMask mask(std::initializer_list<const char*> names);
};

}  // namespace playrooms
