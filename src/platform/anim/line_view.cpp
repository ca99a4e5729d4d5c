/*
 * Turns a list of positions into one triangle mesh, and reads and writes the line's material.
 * effectBatch() builds the mesh afresh at each call: it drops repeated points, measures the
 * distance along the line, then emits a quad per segment and a triangle at each bend. The fraction
 * of that distance drives width, colour and u alike, so neighbouring segments agree at the point
 * they share.
 */
#include "platform/anim/line_view.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/setup_error.h"
#include "platform/core/sorting_layers.h"
#include "platform/core/world.h"

namespace playrooms {

void FieldCodec<LineMaterial>::read(LineMaterial& v, const json& j, FieldReadContext& ctx) {
  // Reset first, so null gives the default material and a newly read sprite does not inherit an
  // earlier tint.
  v = {};
  if (j.is_null()) return;
  bool colour = j.is_array() || (j.is_string() && !j.get<std::string>().empty() && j.get<std::string>()[0] == '#');
  if (colour) FieldCodec<Color>::read(v.color, j, ctx);
  else FieldCodec<Sprite>::read(v.sprite, j, ctx);
}

json FieldCodec<LineMaterial>::write(const LineMaterial& v) {
  if (v.sprite) return FieldCodec<Sprite>::write(v.sprite);
  return FieldCodec<Color>::write(v.color);
}

void LineView::setPosition(int index, Vec3 position) { checkedAt(positions, index, "line positions") = position; }

Vec3 LineView::getPosition(int index) const { return checkedAt(positions, index, "line positions"); }

void LineView::onEnable() { object().world().system<EffectDraws>().add(*this); }

void LineView::onDisable() {
  if (auto* s = object().world().findSystem<EffectDraws>()) s->remove(*this);
}

namespace {
Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Unit vector a quarter turn to the left of `d`: (3, 0) gives (0, 1). A zero vector gives zero
// instead of dividing by zero.
Vec2 normalOf(Vec2 d) {
  float len = d.length();
  return len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
}
}  // namespace

std::optional<DrawBatch> LineView::effectBatch(const RenderView&) const {
  // Drop repeated points: a zero-length segment has no direction.
  std::vector<Vec2> pts;
  for (const Vec3& p : positions)
    if (pts.empty() || (p.xy() - pts.back()).length() > 1e-6f) pts.push_back(p.xy());
  // Past this check there are two or more distinct points, so `total` is above zero and can be
  // divided by.
  if (pts.size() < 2) return std::nullopt;

  std::vector<float> along(pts.size(), 0.0f);
  // Points (0,0), (3,0), (3,4) give 0, 3, 7, so the middle point takes its width and colour at 3/7
  // of the way.
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).length();
  const float total = along.back();

  DrawBatch b;
  b.sprite = material.sprite;
  b.placeholder = material.sprite && material.sprite->missing;
  b.layerIndex = object().world().sortingLayers().index(sortingLayerName);
  b.sortingOrder = sortingOrder;

  auto widthAt = [&](size_t i) { return startWidth + (endWidth - startWidth) * (along[i] / total); };
  auto colourAt = [&](size_t i) { return tint(material.color, Color::lerp(startColor, endColor, along[i] / total)); };
  auto vertex = [&](Vec2 p, float u, float v, Color c) {
    b.vertices.push_back({p, {u, v}, c});
    return static_cast<int>(b.vertices.size()) - 1;
  };

  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 n = normalOf(pts[i + 1] - pts[i]);
    float w0 = widthAt(i) * 0.5f, w1 = widthAt(i + 1) * 0.5f;
    float u0 = along[i] / total, u1 = along[i + 1] / total;
    Color c0 = colourAt(i), c1 = colourAt(i + 1);
    // Left edge is v = 0 (the texture's top), right edge v = 1.
    int a = vertex(pts[i] + n * w0, u0, 0, c0);
    int r = vertex(pts[i] - n * w0, u0, 1, c0);
    int br = vertex(pts[i + 1] - n * w1, u1, 1, c1);
    int bl = vertex(pts[i + 1] + n * w1, u1, 0, c1);
    b.indices.insert(b.indices.end(), {a, r, br, a, br, bl});

    // Bevel join with the next segment: fill the wedge on the outer side of the turn.
    if (i + 2 < pts.size()) {
      Vec2 d0 = pts[i + 1] - pts[i], d1 = pts[i + 2] - pts[i + 1];
      float turn = d0.x * d1.y - d0.y * d1.x;
      // Straight on or straight back, the wedge has no area.
      if (std::fabs(turn) < 1e-9f) continue;
      Vec2 m = normalOf(d1);
      float side = turn > 0 ? -1.0f : 1.0f;  // a left turn opens the right side
      int centre = vertex(pts[i + 1], u1, 0.5f, c1);
      // The wedge runs from this segment's outer corner to the next one's. Going right and then up
      // with w1 = 0.05, n is (0, 1), m is (-1, 0) and side is -1, so the corners lie at (0, -0.05)
      // and (0.05, 0) from the bend.
      int from = vertex(pts[i + 1] + n * (w1 * side), u1, side > 0 ? 0.0f : 1.0f, c1);
      int to = vertex(pts[i + 1] + m * (w1 * side), u1, side > 0 ? 0.0f : 1.0f, c1);
      b.indices.insert(b.indices.end(), {centre, from, to});
    }
  }
  return b;
}

}  // namespace playrooms
