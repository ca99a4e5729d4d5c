/*
 * render() takes the world's view, collects its draw list and passes both to draw(), which sizes
 * and clears the surface, then fills the batches triangle by triangle on the CPU. One surface is
 * reused while the size holds, so a pointer returned earlier shows the latest draw, and it dangles
 * once the size changes or the raster is destroyed.
 */
#include "platform/render/software_raster.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/draw_sources.h"
#include "platform/render/triangle_raster.h"

namespace playrooms {

namespace {

RasterTexture textureOf(const SDL_Surface* s) {
  // SDL gives the pitch in bytes, while fillTriangle steps through texels in whole 32-bit pixels.
  return {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

}  // namespace

SoftwareRaster::~SoftwareRaster() {
  if (surface_) SDL_FreeSurface(surface_);
}

bool SoftwareRaster::prepare(int width, int height) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  // If the new surface cannot be made, surface_ ends up null, so the next call tries again and the
  // destructor has nothing to free twice.
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) Log::error(std::string("Software raster surface not made: ") + SDL_GetError());
  return surface_ != nullptr;
}

// The result only borrows pixels, from rasterImages_ or from a sprite cache that may evict on its
// next get(), so each batch must be filled before the next lookup.
bool SoftwareRaster::textureFor(const DrawBatch& batch, RasterTexture& out) {
  if (batch.image) {
    const RasterImage& img = *batch.image;
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < static_cast<size_t>(img.width) * img.height)
      return false;
    Converted& c = rasterImages_[img.id];
    // A fresh entry has version 0, which an image may also have; the empty test makes sure the
    // first use converts.
    if (c.argb.empty() || c.version != img.version) {
      c.version = img.version;
      c.argb.resize(img.rgba.size());
      // For example 0x11223344 gives 0x00112233 | 0x44000000 = 0x44112233.
      for (size_t i = 0; i < img.rgba.size(); ++i) c.argb[i] = img.rgba[i] >> 8 | img.rgba[i] << 24;  // RGBA → ARGB
    }
    out = {c.argb.data(), img.width, img.height, img.width};
    return true;
  }
  if (!batch.sprite) return false;
  const SpriteImage* image = batch.placeholder ? nullptr : images_.get(*batch.sprite, batch.rasterWidth, batch.rasterHeight);
  const SpriteImage& use = image ? *image : SpriteImages::placeholder();
  if (!use.surface) return false;
  out = textureOf(use.surface);
  return true;
}

SDL_Surface* SoftwareRaster::draw(const DrawList& list, const RenderView& view) {
  // An empty view still gets a 1 × 1 surface, which leaves null to mean failure.
  if (!prepare(std::max(1, view.width), std::max(1, view.height))) return nullptr;
  auto toByte = [](float v) { return static_cast<uint32_t>(clampf(v, 0, 1) * 255.0f + 0.5f); };
  const Color& bg = view.background;
  SDL_FillRect(surface_, nullptr, toByte(bg.a) << 24 | toByte(bg.r) << 16 | toByte(bg.g) << 8 | toByte(bg.b));

  std::vector<RasterVertex> verts;
  for (const DrawBatch& batch : list.batches()) {
    RasterTexture texture;
    bool textured = textureFor(batch, texture);
    if (!textured && (batch.sprite || batch.image)) continue;  // pixels that cannot be had
    verts.clear();
    for (const DrawVertex& v : batch.vertices) {
      Vec2 p = batch.screenSpace ? view.screenToTarget(v.position) : view.worldToTarget(v.position);
      verts.push_back({p.x, p.y, v.uv.x, v.uv.y, v.color});
    }
    const int n = static_cast<int>(verts.size());
    // An incomplete last triple is ignored: 7 indices draw two triangles.
    for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      int a = batch.indices[i], b = batch.indices[i + 1], c = batch.indices[i + 2];
      // A bad index drops its own triangle only, before it can read past verts.
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      fillTriangle(surface_, verts[a], verts[b], verts[c], textured ? &texture : nullptr);
    }
  }
  return surface_;
}

SDL_Surface* SoftwareRaster::render(World& world) {
  RenderView view = viewOf(world);
  world.system<DrawSources>().collect(list_, view);
  return draw(list_, view);
}

uint32_t SoftwareRaster::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // Rows are pitch bytes apart, so the step is made on a byte pointer before indexing pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace playrooms
