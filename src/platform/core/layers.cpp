#include "platform/core/layers.h"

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
  for (const char* n : names)
    if (int i = index(n); i >= 0) m |= 1u << i;
  return m;
}

void FieldCodec<LayerMask>::read(LayerMask& v, const json& j, FieldReadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    if (j.is_number_integer() && j.get<int64_t>() < 0) throw FieldError("a layer mask cannot be negative");
    if (j.get<uint64_t>() > 0xffffffffull) throw FieldError("a layer mask has 32 bits; the number is larger");
    v = static_cast<LayerMask>(j.get<uint64_t>());
    return;
  }
  if (!j.is_array()) throwFieldType("a list of layer names", j);
  const LayerTable* table = nullptr;
  if (auto* source = dynamic_cast<const LayerSource*>(&ctx)) table = &source->layerTable();
  else if (World* w = World::tryCurrent()) table = &w->layers();
  else table = &projectTable();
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
