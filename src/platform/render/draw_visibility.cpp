#include "platform/render/draw_visibility.h"

#include <algorithm>
#include <cmath>

namespace playrooms {

namespace {

struct Rect {
  float x0, y0, x1, y1;
  bool inside(const Rect& r) const { return x0 >= r.x0 && y0 >= r.y0 && x1 <= r.x1 && y1 <= r.y1; }
};

Vec2 targetOf(const DrawBatch& b, const DrawVertex& v, const RenderView& view) {
  return b.screenSpace ? view.screenToTarget(v.position) : view.worldToTarget(v.position);
}

Rect boxOf(const DrawBatch& b, const RenderView& view) {
  Rect r{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const DrawVertex& v : b.vertices) {
    Vec2 p = targetOf(b, v, view);
    r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
  }
  return r;
}

// The target rectangle over which the batch covers what is below it completely, if it does.
std::optional<Rect> opaqueRectOf(const DrawBatch& b, const RenderView& view, const Rect& box,
                                 const std::function<std::optional<OpaqueArea>(const DrawBatch&)>& opaqueAreaOf) {
  // One quad, unturned, every corner at full alpha.
  if (b.vertices.size() != 4 || b.indices.size() != 6) return std::nullopt;
  for (const DrawVertex& v : b.vertices) {
    if (v.color.a < 1) return std::nullopt;
    Vec2 p = targetOf(b, v, view);
    if ((p.x != box.x0 && p.x != box.x1) || (p.y != box.y0 && p.y != box.y1)) return std::nullopt;
  }
  if (b.placeholder || b.image) return std::nullopt;
  if (!b.sprite) return box;  // flat colour
  std::optional<OpaqueArea> area = opaqueAreaOf(b);
  if (!area) return std::nullopt;
  // x is affine in u across an unturned quad, and y in v: place the area through two corners.
  const DrawVertex* a = &b.vertices[0];
  const DrawVertex* ou = nullptr;
  const DrawVertex* ov = nullptr;
  for (const DrawVertex& v : b.vertices) {
    if (!ou && v.uv.x != a->uv.x) ou = &v;
    if (!ov && v.uv.y != a->uv.y) ov = &v;
  }
  if (!ou || !ov) return std::nullopt;
  Vec2 pa = targetOf(b, *a, view), pu = targetOf(b, *ou, view), pv = targetOf(b, *ov, view);
  if (pu.x == pa.x || pv.y == pa.y) return std::nullopt;  // u does not run along x (a quarter turn)
  auto x = [&](float u) { return pa.x + (pu.x - pa.x) * (u - a->uv.x) / (ou->uv.x - a->uv.x); };
  auto y = [&](float v) { return pa.y + (pv.y - pa.y) * (v - a->uv.y) / (ov->uv.y - a->uv.y); };
  Rect r{std::min(x(area->min.x), x(area->max.x)), std::min(y(area->min.y), y(area->max.y)),
         std::max(x(area->min.x), x(area->max.x)), std::max(y(area->min.y), y(area->max.y))};
  // A pixel in from every side where the area ends inside the picture: filtering blends a texel
  // with its neighbours. Where it reaches the picture's edge there is no texel beyond it (textures
  // clamp to their edge), so that side stays where it is.
  const bool uGrowsWithX = (pu.x - pa.x) * (ou->uv.x - a->uv.x) > 0;
  const bool vGrowsWithY = (pv.y - pa.y) * (ov->uv.y - a->uv.y) > 0;
  const bool atU0 = area->min.x <= 0, atU1 = area->max.x >= 1, atV0 = area->min.y <= 0, atV1 = area->max.y >= 1;
  const bool edgeLeft = uGrowsWithX ? atU0 : atU1, edgeRight = uGrowsWithX ? atU1 : atU0;
  const bool edgeTop = vGrowsWithY ? atV0 : atV1, edgeBottom = vGrowsWithY ? atV1 : atV0;
  r = {r.x0 + (edgeLeft ? 0 : 1), r.y0 + (edgeTop ? 0 : 1), r.x1 - (edgeRight ? 0 : 1), r.y1 - (edgeBottom ? 0 : 1)};
  // Never past the quad itself (a quad that shows part of its picture).
  r = {std::max(r.x0, box.x0), std::max(r.y0, box.y0), std::min(r.x1, box.x1), std::min(r.y1, box.y1)};
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return std::nullopt;
  return r;
}

}  // namespace

std::vector<bool> visibleBatches(const DrawList& list, const RenderView& view,
                                 const std::function<std::optional<OpaqueArea>(const DrawBatch&)>& opaqueAreaOf) {
  const auto& batches = list.batches();
  std::vector<bool> visible(batches.size(), false);
  const Rect target{0, 0, static_cast<float>(view.width), static_cast<float>(view.height)};
  // Only large occluders are worth asking about: a few cover most of what a frame hides.
  constexpr size_t kMaxOccluders = 8;
  const float minArea = 0.05f * target.x1 * target.y1;
  std::vector<Rect> occluders;
  // Top first: what is drawn later covers what is drawn earlier.
  for (size_t i = batches.size(); i-- > 0;) {
    const DrawBatch& b = batches[i];
    if (b.vertices.empty() || b.indices.empty()) continue;
    Rect box = boxOf(b, view);
    if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) || !std::isfinite(box.y1)) {
      visible[i] = true;  // nothing is assumed of a batch that cannot be placed
      continue;
    }
    // A pixel of margin: a quad that ends on the target's edge may still touch its last pixels.
    if (box.x1 < target.x0 - 1 || box.y1 < target.y0 - 1 || box.x0 > target.x1 + 1 || box.y0 > target.y1 + 1) continue;
    const Rect clipped{std::max(box.x0, target.x0), std::max(box.y0, target.y0), std::min(box.x1, target.x1),
                       std::min(box.y1, target.y1)};
    if (std::any_of(occluders.begin(), occluders.end(), [&](const Rect& o) { return clipped.inside(o); })) continue;
    visible[i] = true;
    if (occluders.size() >= kMaxOccluders || (clipped.x1 - clipped.x0) * (clipped.y1 - clipped.y0) < minArea) continue;
    if (auto rect = opaqueRectOf(b, view, box, opaqueAreaOf)) occluders.push_back(*rect);
  }
  return visible;
}

}  // namespace playrooms
