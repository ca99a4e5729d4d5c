/*
 * Paints a frame by asking visibleBatches which batches count, then mapping their vertices to the
 * target and finding a texture through textureFor; hidden batches go to keepWarm instead. Sprite
 * and RasterImage textures sit in two caches that share one clock, frame_: draw advances it,
 * lookups stamp it and trim measures age against it. Calling warm between draws works off the
 * queue keepWarm fills, so a sprite's texture is usually there before the sprite comes into view.
 */
#include "platform/render/sdl_drawer.h"

#include <cmath>

#include "platform/render/draw_visibility.h"

namespace playrooms {

namespace {

// Clamped before rounding, so 1.2 gives 255 rather than wrapping, and 0.5 gives lround(127.5) =
// 128.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(clampf(v, 0, 1) * 255.0f)); }

SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, SpriteImages& images) : renderer_(renderer), images_(images) {}

SdlDrawer::~SdlDrawer() {
  // SDL frees a renderer's textures along with it, so the drawer has to be destroyed while its
  // renderer still exists.
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  for (auto& [id, t] : rasterTextures_) SDL_DestroyTexture(t.texture);
}

SDL_Texture* SdlDrawer::spriteTexture(const SpriteImage& image, bool nearest) {
  auto& cached = textures_[image.id];
  cached.lastUse = frame_;
  // A failed upload leaves the entry with a null texture, so the next use of the same image tries
  // again.
  if (!cached.texture && image.surface) {
    cached.texture = SDL_CreateTextureFromSurface(renderer_, image.surface);
    if (cached.texture) {
      SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(cached.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
  }
  return cached.texture;
}

SDL_Texture* SdlDrawer::rasterTexture(const RasterImage& image) {
  // SDL reads width × height words straight from rgba, so a shorter buffer would be read past its
  // end.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return nullptr;
  auto& cached = rasterTextures_[image.id];
  cached.lastUse = frame_;
  if (cached.texture && cached.version != image.version) {
    SDL_DestroyTexture(cached.texture);
    cached.texture = nullptr;
  }
  if (!cached.texture) {
    // 0xRRGGBBAA words are SDL's RGBA8888 packed format.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!s) return nullptr;
    cached.texture = SDL_CreateTextureFromSurface(renderer_, s);
    // The surface only borrows rgba and the texture has its own copy, so neither is needed after
    // the upload.
    SDL_FreeSurface(s);
    if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    cached.version = image.version;
  }
  return cached.texture;
}

SDL_Texture* SdlDrawer::textureFor(const DrawBatch& batch) {
  if (batch.image) return rasterTexture(*batch.image);
  if (!batch.sprite) return nullptr;
  const SpriteImage* image = batch.placeholder ? nullptr : images_.get(*batch.sprite, batch.rasterWidth, batch.rasterHeight);
  // Nearest sampling keeps the checker's few pixels as hard-edged cells when stretched; real
  // sprites are smoothed.
  if (!image) return spriteTexture(SpriteImages::placeholder(), true);
  return spriteTexture(*image, false);
}

void SdlDrawer::draw(const DrawList& list, const RenderView& view) {
  // Advanced before any lookup, so that every texture used in this draw is stamped with its
  // number.
  ++frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color bg = toSdl(view.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer_);
  // Batches without a texture blend by this renderer setting; textured ones use the mode set on
  // their texture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  // Asks for the same raster size as textureFor, so pixels decoded for this test are the ones
  // uploaded later.
  const std::vector<bool> visible = visibleBatches(list, view, [&](const DrawBatch& b) -> std::optional<OpaqueArea> {
    const SpriteImage* image = images_.get(*b.sprite, b.rasterWidth, b.rasterHeight);
    return image ? SpriteImages::opaqueArea(*image) : std::nullopt;
  });
  const auto& batches = list.batches();
  for (size_t i = 0; i < batches.size(); ++i) {
    const DrawBatch& batch = batches[i];
    if (batch.vertices.empty() || batch.indices.empty()) continue;
    if (!visible[i]) {
      keepWarm(batch);
      continue;
    }
    SDL_Texture* texture = textureFor(batch);
    if (!texture && (batch.sprite || batch.image)) continue;  // pixels that cannot be had, as headless
    vertices_.clear();
    for (const DrawVertex& v : batch.vertices) {
      Vec2 p = batch.screenSpace ? view.screenToTarget(v.position) : view.worldToTarget(v.position);
      vertices_.push_back({{p.x, p.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), batch.indices.data(),
                       static_cast<int>(batch.indices.size()));
  }
  if (frame_ % 60 == 0) trim();
}

void SdlDrawer::keepWarm(const DrawBatch& batch) {
  // Only real sprites are warmed; the texture of a hidden RasterImage simply ages and is uploaded
  // again when drawn.
  if (!batch.sprite || batch.placeholder || batch.image) return;
  const SpriteAsset& sprite = *batch.sprite;
  // Asking has() first keeps get() from decoding a file in the middle of a draw.
  if (images_.has(sprite, batch.rasterWidth, batch.rasterHeight)) {
    // Made already: its texture, if it has one, is in use (trim must not let it go).
    if (const SpriteImage* image = images_.get(sprite, batch.rasterWidth, batch.rasterHeight))
      if (auto it = textures_.find(image->id); it != textures_.end()) {
        it->second.lastUse = frame_;
        return;
      }
  }
  // The set mirrors the queue, so a sprite hidden for many frames waits once per raster size.
  if (queued_.emplace(&sprite, batch.rasterWidth, batch.rasterHeight).second)
    warmQueue_.push_back({batch.sprite, batch.rasterWidth, batch.rasterHeight});
}

bool SdlDrawer::warm(double budgetSeconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!warmQueue_.empty()) {
    Warm w = std::move(warmQueue_.front());
    warmQueue_.pop_front();
    queued_.erase({w.sprite.get(), w.rasterWidth, w.rasterHeight});
    if (const SpriteImage* image = images_.get(*w.sprite, w.rasterWidth, w.rasterHeight)) spriteTexture(*image, false);
    // Checked after the work, so even a zero budget makes progress and one slow decode can overrun
    // it.
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= budgetSeconds) break;
  }
  return !warmQueue_.empty();
}

void SdlDrawer::trim() {
  for (auto* cache : {&textures_, &rasterTextures_})
    std::erase_if(*cache, [&](auto& kv) {
      // With 300 kept, a texture last used in draw 10 survives the pass at 300 (age 290) and goes
      // at 360 (age 350).
      if (frame_ - kv.second.lastUse < static_cast<uint64_t>(framesKept)) return false;
      SDL_DestroyTexture(kv.second.texture);
      return true;
    });
}

}  // namespace playrooms
