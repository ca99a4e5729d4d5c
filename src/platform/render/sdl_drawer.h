// Draws a sorted DrawList on an SDL renderer: the window's GPU renderer or a software renderer
// on a surface (the headless raster). Every batch is one SDL_RenderGeometry call: textured
// triangles modulated by the vertex colours, alpha-blended over what is below.
//
// Textures are cached per renderer, keyed by sprite image (path and raster size, see
// sprite_images.h) or by RasterImage id and version; a texture unused for a few seconds of
// frames is released.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/render/draw_list.h"
#include "platform/render/render_view.h"
#include "platform/render/sprite_images.h"

namespace playrooms {

class SdlDrawer {
 public:
  explicit SdlDrawer(SDL_Renderer* renderer, SpriteImages& images = SpriteImages::shared());
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears with the view's background, then draws the batches in list order.
  void draw(const DrawList& list, const RenderView& view);

  size_t textureCount() const { return textures_.size() + rasterTextures_.size(); }
  int framesKept = 300;  // a texture unused for this many draws is released

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    uint64_t lastUse = 0;
  };
  SDL_Texture* textureFor(const DrawBatch& batch);
  SDL_Texture* spriteTexture(const SpriteImage& image, bool nearest);
  SDL_Texture* rasterTexture(const RasterImage& image);
  void trim();

  SDL_Renderer* renderer_;
  SpriteImages& images_;
  std::unordered_map<uint64_t, CachedTexture> textures_;        // by SpriteImage id
  std::unordered_map<uint64_t, CachedTexture> rasterTextures_;  // by RasterImage id
  std::vector<SDL_Vertex> vertices_;
  uint64_t frame_ = 0;
};

}  // namespace playrooms
