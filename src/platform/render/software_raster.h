// The headless raster: draws frames into an ARGB8888 surface with our own triangle rasteriser
// (triangle_raster.h). No display, no GPU, the same bytes run to run: golden images,
// screenshots and tests use it. Sprite pixels come from SpriteImages, as in the window.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/render/draw_list.h"
#include "platform/render/render_view.h"
#include "platform/render/sprite_images.h"

namespace playrooms {

class World;

class SoftwareRaster {
 public:
  explicit SoftwareRaster(SpriteImages& images = SpriteImages::shared()) : images_(images) {}
  ~SoftwareRaster();
  SoftwareRaster(const SoftwareRaster&) = delete;
  SoftwareRaster& operator=(const SoftwareRaster&) = delete;

  // Draws the world's current frame (its DrawSources, seen by its main camera) at the size of
  // World::screen(). nullptr only when SDL cannot make the surface.
  SDL_Surface* render(World& world);
  // Clears with the view's background and draws an already sorted list.
  SDL_Surface* draw(const DrawList& list, const RenderView& view);

  SDL_Surface* surface() const { return surface_; }
  // 0xAARRGGBB at (x, y) from the top left; 0 outside the surface.
  uint32_t pixel(int x, int y) const;

 private:
  struct Converted {
    uint64_t version = 0;
    std::vector<uint32_t> argb;
  };
  bool prepare(int width, int height);
  bool textureFor(const DrawBatch& batch, struct RasterTexture& out);

  SpriteImages& images_;
  SDL_Surface* surface_ = nullptr;
  DrawList list_;
  std::unordered_map<uint64_t, Converted> rasterImages_;  // RasterImage id → ARGB pixels
};

}  // namespace playrooms
