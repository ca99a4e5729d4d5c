// What gets drawn in a frame, in the renderer-neutral form both backends (the SDL window and
// the headless software raster) consume. Sprites, lines, particles and UI each add batches.
//
// Order: screen-space (UI) batches after all world batches; within each, by sorting layer
// index, then sorting order, then `sequence` (creation order of the drawing component, then the
// order of adding) — later draws on top.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/sprite.h"

namespace playrooms {

class World;

// Pixels made in memory (glyph runs, generated textures). `version` changes when pixels do.
struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgba;  // row-major from the top, 0xRRGGBBAA
  uint64_t id = 0;             // unique per image, for the backends' texture caches
  uint64_t version = 0;
};

struct DrawVertex {
  Vec2 position;  // world units, or screen pixels (origin bottom left) for screen-space batches
  Vec2 uv;        // 0..1 across the texture, v down from the top
  Color color;
};

struct DrawBatch {
  Sprite sprite;                              // textured from a sprite file, or
  std::shared_ptr<const RasterImage> image;   // from pixels in memory, or neither: flat colour
  // Pixel size at which an SVG sprite should be rasterised (the drawn size on screen); 0 = own size.
  int rasterWidth = 0, rasterHeight = 0;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;  // triangles
  int layerIndex = 0;
  int sortingOrder = 0;
  uint64_t sequence = 0;
  bool screenSpace = false;
  bool placeholder = false;  // a sprite whose file was missing: drawn as a visible checker
};

class DrawList {
 public:
  void add(DrawBatch batch) { batches_.push_back(std::move(batch)); }
  std::vector<DrawBatch>& batches() { return batches_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  // Stable sort into drawing order.
  void sort();
  void clear() { batches_.clear(); }

 private:
  std::vector<DrawBatch> batches_;
};

// Anything that draws registers itself with the world's DrawSources system.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void collectDraws(World& world, DrawList& out) = 0;
};

}  // namespace playrooms
