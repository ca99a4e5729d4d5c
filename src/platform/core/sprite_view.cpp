/*
 * Places a sprite's quad in the world: size and pivot give four local corners, the node's
 * transform moves them, and the bounds enclose the moved corners.
 */
#include "platform/core/sprite_view.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/sorting_layers.h"
#include "platform/core/world.h"

namespace playrooms {

Vec2 SpriteView::localSize() const {
  if (drawMode != SpriteDrawMode::Simple) return size;
  return sprite ? sprite->size() : Vec2{0, 0};
}

void SpriteView::worldCorners(Vec3 out[4]) const {
  Vec2 s = localSize();
  Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // The pivot sits at the node's origin: a 2 by 1 size with pivot (0.5, 0.5) spans x -1 to 1 and y
  // -0.5 to 0.5.
  float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
  float x1 = x0 + s.x, y1 = y0 + s.y;
  const Node& n = node();
  out[0] = n.transformPoint({x0, y0, 0});
  out[1] = n.transformPoint({x1, y0, 0});
  out[2] = n.transformPoint({x1, y1, 0});
  out[3] = n.transformPoint({x0, y1, 0});
}

Box SpriteView::worldBounds() const {
  if (!sprite && drawMode == SpriteDrawMode::Simple) return {node().position(), {0, 0, 0}};
  Vec3 c[4];
  worldCorners(c);
  // Rotation can bring any corner to an extreme, so all four are compared.
  Vec3 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y), std::min(lo.z, c[i].z)};
    hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y), std::max(hi.z, c[i].z)};
  }
  return Box::fromMinMax(lo, hi);
}

int SpriteView::sortingLayerIndex() const { return object().world().sortingLayers().index(sortingLayerName); }

}  // namespace playrooms
