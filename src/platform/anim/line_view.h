// LineView: a polyline through world-space positions, drawn as one quad per segment with bevel
// joins. The width runs from `startWidth` to `endWidth` and the colour from `startColor` to
// `endColor` along the line's length; the material tints it or textures it (stretched along).
#pragma once

#include <string>
#include <vector>

#include "platform/anim/effect_draws.h"
#include "platform/core/component.h"
#include "platform/core/sprite.h"

namespace playrooms {

// A flat colour, or a sprite (tinted by the colour).
struct LineMaterial {
  Color color;
  Sprite sprite;
};

// "#rrggbb" or [r, g, b, a] for a colour; a sprite path or {"path": ...} for a sprite.
template <>
struct FieldCodec<LineMaterial> {
  static const char* typeName() { return "material"; }
  static void read(LineMaterial& v, const json& j, FieldReadContext& ctx);
  static json write(const LineMaterial& v);
};

class LineView : public Component, public EffectDrawer {
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  LineMaterial material;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New positions start at the origin.
  void setPositionCount(int count) {
    countGiven_ = std::max(0, count);
    positions.resize(static_cast<size_t>(countGiven_));
  }
  // The designer field: when a count was given too, the count wins whichever is read first.
  std::vector<Vec3> positionList() const { return positions; }
  void setPositionList(std::vector<Vec3> list) {
    positions = std::move(list);
    if (countGiven_ >= 0) positions.resize(static_cast<size_t>(countGiven_));
  }
  // An index out of range is a set-up error.
  void setPosition(int index, Vec3 position);
  Vec3 getPosition(int index) const;
  void setColorGradient(Color start, Color end) {
    startColor = start;
    endColor = end;
  }

  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }
  std::optional<DrawBatch> effectBatch(const RenderView& view) const override;

 private:
  int countGiven_ = -1;
};

}  // namespace playrooms
