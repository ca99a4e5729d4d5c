// Draws a sorted DrawList on an SDL renderer: the window's GPU renderer or a software renderer
// on a surface (the headless raster). Every batch is one SDL_RenderGeometry call: textured
// triangles modulated by the vertex colours, alpha-blended over what is below.
//
// Textures are cached per renderer, keyed by sprite image (path and raster size, see
// sprite_images.h) or by RasterImage id and version; a texture unused for a few seconds of
// frames is released.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <tuple>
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

  // Clears with the view's background, then draws the batches in list order. Batches that
  // cannot show (outside the target, or under an opaque picture drawn above them) are left out,
  // so a frame makes the pixels and textures of what it shows only; theirs are made by warm().
  void draw(const DrawList& list, const RenderView& view);
  // Makes the pixels and textures of sprites the last draws left out, one after another, until
  // `budgetSeconds` have gone (at least one when any wait): after a present, so that what a
  // room's cover hides or a pan brings in is ready before it shows, without holding a frame.
  // True while more wait.
  bool warm(double budgetSeconds);
  size_t waitingToWarm() const { return warmQueue_.size(); }

  size_t textureCount() const { return textures_.size() + rasterTextures_.size(); }
  int framesKept = 300;  // a texture unused for this many draws is released

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    uint64_t lastUse = 0;
  };
  SDL_Texture* textureFor(const DrawBatch& batch);
  // A batch left out of this draw: its texture is kept, or queued to be made.
  void keepWarm(const DrawBatch& batch);
  SDL_Texture* spriteTexture(const SpriteImage& image, bool nearest);
  SDL_Texture* rasterTexture(const RasterImage& image);
  void trim();

  SDL_Renderer* renderer_;
  SpriteImages& images_;
  std::unordered_map<uint64_t, CachedTexture> textures_;        // by SpriteImage id
  std::unordered_map<uint64_t, CachedTexture> rasterTextures_;  // by RasterImage id
  std::vector<SDL_Vertex> vertices_;
  uint64_t frame_ = 0;
  struct Warm {
    Sprite sprite;
    int rasterWidth, rasterHeight;
  };
  std::deque<Warm> warmQueue_;
  std::set<std::tuple<const SpriteAsset*, int, int>> queued_;
};

}  // namespace playrooms
