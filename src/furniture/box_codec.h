// A hit box as a field: {"center": [x, y, z], "extents": [x, y, z]}. The furniture measures
// its boxes itself; the codec lets the state dump and tests read them.
#pragma once

#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace playrooms {

template <>
struct FieldCodec<Box> {
  static const char* typeName() { return "box"; }
  static void read(Box& v, const json& j, FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("center") || !j.contains("extents"))
      throw FieldError("expected {\"center\": [x, y, z], \"extents\": [x, y, z]}");
    FieldCodec<Vec3>::read(v.center, j["center"], ctx);
    FieldCodec<Vec3>::read(v.extents, j["extents"], ctx);
  }
  static json write(const Box& v) {
    return {{"center", FieldCodec<Vec3>::write(v.center)}, {"extents", FieldCodec<Vec3>::write(v.extents)}};
  }
};

}  // namespace playrooms
