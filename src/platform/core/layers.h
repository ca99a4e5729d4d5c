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

#include "platform/core/type_registry.h"

namespace playrooms {

// Layer masks in scene files: a list of layer names (["InteractableObject"]) or a raw number, 32
// bits (a negative number is the signed form of the same bits: -1 is every layer).
template <>
struct FieldCodec<LayerMask> {
  static const char* typeName() { return "layer mask"; }
  static void read(LayerMask& v, const json& j, FieldReadContext&) {
    if (j.is_number_integer()) {
      v = static_cast<LayerMask>(integerInRange(j, INT32_MIN, UINT32_MAX, "a layer mask"));
      return;
    }
    if (!j.is_array()) throwFieldType("a list of layer names", j);
    v = 0;
    for (const auto& name : j) {
      if (!name.is_string()) throwFieldType("a layer name", name);
      int i = Layers::index(name.get<std::string>());
      if (i < 0) throw FieldError("no free layer for \"" + name.get<std::string>() + "\"");
      v |= 1u << i;
    }
  }
  static json write(LayerMask v) {
    json out = json::array();
    for (int i = 0; i < 32; ++i)
      if (v & (1u << i)) {
        std::string n = Layers::name(i);
        out.push_back(n.empty() ? json(i) : json(n));
      }
    return out;
  }
};

}  // namespace playrooms
