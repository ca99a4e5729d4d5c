/*
 * Resolves layer names and masks against the current world's table, or against a constant project
 * table when there is no world. Also converts masks to and from the JSON of scene files.
 */
#include "platform/core/layers.h"

#include <climits>

#include "platform/core/world.h"

namespace playrooms {

namespace {
const LayerTable& projectTable() {
  static const LayerTable table;
  return table;
}
}  // namespace

int Layers::index(const std::string& name) {
  if (World* w = World::tryCurrent()) return w->layers().declare(name);
  // The project table is shared and constant, so without a world a new name is not added but gives
  // -1.
  return projectTable().find(name);
}

int Layers::find(const std::string& name) {
  World* w = World::tryCurrent();
  return (w ? w->layers() : projectTable()).find(name);
}

std::string Layers::name(int index) {
  World* w = World::tryCurrent();
  return (w ? w->layers() : projectTable()).name(index);
}

LayerMask Layers::mask(std::initializer_list<const char*> names) {
  LayerMask m = 0;
  // Names without a slot are left out of the mask. "Default" and "UI" set bits 0 and 5, which
  // gives 33.
  for (const char* n : names)
    if (int i = index(n); i >= 0) m |= 1u << i;
  return m;
}

void FieldCodec<LayerMask>::read(LayerMask& v, const json& j, FieldReadContext& ctx) {
  // A raw number holds 32 bits; a negative one is the signed form of the same bits (-1 is every layer).
  if (j.is_number_integer()) {
    v = static_cast<LayerMask>(integerInRange(j, INT32_MIN, UINT32_MAX, "a layer mask"));
    return;
  }
  if (!j.is_array()) throwFieldType("a list of layer names", j);
  // The world being loaded comes first, as it need not be the current one.
  const LayerTable* table = nullptr;
  if (auto* source = dynamic_cast<const LayerSource*>(&ctx)) table = &source->layerTable();
  else if (World* w = World::tryCurrent()) table = &w->layers();
  else table = &projectTable();
  // Collected apart from v, so an unknown name throws with the field unchanged.
  LayerMask m = 0;
  for (const auto& name : j) {
    if (!name.is_string()) throwFieldType("a layer name", name);
    int i = table->find(name.get<std::string>());
    if (i < 0) throw FieldError("unknown layer \"" + name.get<std::string>() + "\" (not a project layer, nor declared in the scene's \"layers\")");
    m |= 1u << i;
  }
  v = m;
}

json FieldCodec<LayerMask>::write(LayerMask v) {
  json out = json::array();
  for (int i = 0; i < 32; ++i)
    if (v & (1u << i)) {
      std::string n = Layers::name(i);
      out.push_back(n.empty() ? json(i) : json(n));
    }
  return out;
}

}  // namespace playrooms
