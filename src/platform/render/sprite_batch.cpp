#include "platform/render/sprite_batch.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/core/sprite_view.h"

namespace playrooms {

namespace {

// The node's world transform as origin + x axis + y axis; exact, as every node transform is
// affine. Three transformed points per sprite instead of one per vertex.
struct Frame {
  Vec3 origin, ax, ay;
  Vec2 at(float x, float y) const { return (origin + ax * x + ay * y).xy(); }
};

// Adds the grid of points xs × ys (bottom to top) with their uvs, and two triangles per cell.
void addGrid(DrawBatch& b, const Frame& f, const float* xs, const float* us, int nx, const float* ys,
             const float* vs, int ny, Color color, bool flipX, bool flipY) {
  float xMid = xs[0] + xs[nx - 1], yMid = ys[0] + ys[ny - 1];
  int base = static_cast<int>(b.vertices.size());
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float x = flipX ? xMid - xs[i] : xs[i];
      float y = flipY ? yMid - ys[j] : ys[j];
      b.vertices.push_back({f.at(x, y), {us[i], vs[j]}, color});
    }
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      int a = base + j * nx + i, r = a + 1, u = a + nx, ur = u + 1;
      b.indices.insert(b.indices.end(), {a, r, ur, a, ur, u});
    }
}

}  // namespace

std::optional<DrawBatch> spriteBatch(const SpriteView& view, float screenPixelsPerUnit) {
  const Sprite& sprite = view.sprite;
  if (!sprite || view.color.a <= 0) return std::nullopt;
  Vec2 size = view.localSize();
  if (size.x == 0 || size.y == 0) return std::nullopt;

  const Node& node = view.node();
  Frame f;
  f.origin = node.transformPoint({0, 0, 0});
  f.ax = node.transformPoint({1, 0, 0}) - f.origin;
  f.ay = node.transformPoint({0, 1, 0}) - f.origin;

  DrawBatch b;
  b.sprite = sprite;
  b.placeholder = sprite->missing;
  b.layerIndex = view.sortingLayerIndex();
  b.sortingOrder = view.sortingOrder;

  // Rasterise at the drawn size, judged from the unprojected scale so that turning about y does
  // not keep asking for new rasters.
  if (screenPixelsPerUnit > 0 && sprite->pixelsPerUnit > 0) {
    float k = screenPixelsPerUnit * std::max(f.ax.length(), f.ay.length()) / sprite->pixelsPerUnit;
    // Sliced sprites too: their corners are drawn at the file's own scale times k.
    b.rasterWidth = std::max(1, static_cast<int>(std::lround(sprite->pixelWidth * k)));
    b.rasterHeight = std::max(1, static_cast<int>(std::lround(sprite->pixelHeight * k)));
  }

  Vec2 pivot = sprite->pivot;
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  bool sliced = view.drawMode != SpriteDrawMode::Simple && !sprite->missing &&
                (sprite->borderLeft > 0 || sprite->borderRight > 0 || sprite->borderBottom > 0 || sprite->borderTop > 0);

  if (!sliced) {
    const float xs[] = {x0, x1}, us[] = {0, 1}, ys[] = {y0, y1}, vs[] = {1, 0};
    addGrid(b, f, xs, us, 2, ys, vs, 2, view.color, view.flipX, view.flipY);
    return b;
  }

  float ppu = sprite->pixelsPerUnit;
  float left = sprite->borderLeft / ppu, right = sprite->borderRight / ppu;
  float bottom = sprite->borderBottom / ppu, top = sprite->borderTop / ppu;
  // Borders wider than the quad shrink together so the corners still meet.
  float w = std::fabs(size.x), h = std::fabs(size.y);
  if (left + right > w && left + right > 0) {
    float s = w / (left + right);
    left *= s;
    right *= s;
  }
  if (bottom + top > h && bottom + top > 0) {
    float s = h / (bottom + top);
    bottom *= s;
    top *= s;
  }
  float pw = static_cast<float>(std::max(1, sprite->pixelWidth)), ph = static_cast<float>(std::max(1, sprite->pixelHeight));
  const float xs[] = {x0, x0 + left, x1 - right, x1};
  const float us[] = {0, sprite->borderLeft / pw, 1 - sprite->borderRight / pw, 1};
  const float ys[] = {y0, y0 + bottom, y1 - top, y1};
  const float vs[] = {1, 1 - sprite->borderBottom / ph, sprite->borderTop / ph, 0};
  addGrid(b, f, xs, us, 4, ys, vs, 4, view.color, view.flipX, view.flipY);
  return b;
}

}  // namespace playrooms
