// Named physics layers (0..31) and masks. Every world has its own table (World::layers()),
// starting from the project's layers; these functions read and extend the current world's.
// "Default" is 0, "Ignore Raycast" 2.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/core/layer_table.h"

namespace playrooms {

using LayerMask = uint32_t;

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr LayerMask kAll = 0xffffffffu;
  // Every layer but "Ignore Raycast": what queries use unless told otherwise.
  static constexpr LayerMask kDefaultQuery = kAll & ~(1u << kIgnoreRaycast);

  // The layer's index in the current world; code (not scene files) may name a new layer, which
  // gets the next free slot there. -1 when all 32 are taken, or without a world for a name the
  // project does not have.
  static int index(const std::string& name);
  // Only looks up: -1 for a name the current world does not have.
  static int find(const std::string& name);
  static std::string name(int index);
  static LayerMask mask(std::initializer_list<const char*> names);
};

// A field-read context that knows the world being loaded, so layer names in fields are looked
// up in that world's table rather than the current one.
class LayerSource {
 public:
  virtual ~LayerSource() = default;
  virtual const LayerTable& layerTable() const = 0;
};

}  // namespace playrooms

#include "platform/core/type_registry.h"

namespace playrooms {

// Layer masks in scene files: a list of layer names (["InteractableObject"]) or a raw number.
// Every name must be one of the world's layers (the project's, or declared by the scene).
template <>
struct FieldCodec<LayerMask> {
  static const char* typeName() { return "layer mask"; }
  static void read(LayerMask& v, const json& j, FieldReadContext& ctx);
  static json write(LayerMask v);
};

}  // namespace playrooms
