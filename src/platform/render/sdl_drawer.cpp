/*
 * Each draw advances a frame counter, clears the target, then finds a texture for each batch with
 * geometry and hands its converted vertices to SDL. The lookups stamp cache entries with that
 * counter, and a periodic sweep uses the stamps to destroy idle textures. The textures belong to
 * the renderer passed in, so the drawer must be destroyed before that renderer.
 */
#include "platform/render/sdl_drawer.h"

#include <cmath>

namespace playrooms {

namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(clampf(v, 0, 1) * 255.0f)); }

SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, SpriteImages& images) : renderer_(renderer), images_(images) {}

SdlDrawer::~SdlDrawer() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  for (auto& [id, t] : rasterTextures_) SDL_DestroyTexture(t.texture);
}

SDL_Texture* SdlDrawer::spriteTexture(const SpriteImage& image, bool nearest) {
  // A miss inserts an entry with a null texture; if creation then fails, the entry stays null and
  // the next draw tries again.
  auto& cached = textures_[image.id];
  cached.lastUse = frame_;
  if (!cached.texture && image.surface) {
    cached.texture = SDL_CreateTextureFromSurface(renderer_, image.surface);
    if (cached.texture) {
      SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
      // The filter is fixed at creation. That works because the placeholder, drawn with nearest
      // sampling, has an id of its own.
      SDL_SetTextureScaleMode(cached.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
  }
  return cached.texture;
}

SDL_Texture* SdlDrawer::rasterTexture(const RasterImage& image) {
  // The surface made below reads width × height words straight from the vector, so a short buffer
  // must stop here. Both sides are widened first to keep the product from overflowing int.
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
    // The surface only borrowed image.rgba, so freeing it leaves those pixels alone; the texture
    // has its own copy.
    SDL_FreeSurface(s);
    if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    cached.version = image.version;
  }
  return cached.texture;
}

// An image wins over a sprite. For a batch with neither, null means plain vertex colours; for the
// others it makes draw() skip the batch.
SDL_Texture* SdlDrawer::textureFor(const DrawBatch& batch) {
  if (batch.image) return rasterTexture(*batch.image);
  if (!batch.sprite) return nullptr;
  const SpriteImage* image = batch.placeholder ? nullptr : images_.get(*batch.sprite, batch.rasterWidth, batch.rasterHeight);
  if (!image) return spriteTexture(SpriteImages::placeholder(), true);
  return spriteTexture(*image, false);
}

void SdlDrawer::draw(const DrawList& list, const RenderView& view) {
  ++frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color bg = toSdl(view.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (const DrawBatch& batch : list.batches()) {
    if (batch.vertices.empty() || batch.indices.empty()) continue;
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

void SdlDrawer::trim() {
  for (auto* cache : {&textures_, &rasterTextures_})
    std::erase_if(*cache, [&](auto& kv) {
      // With 300 frames kept, a texture last used in draw 10 survives the sweep at 300 (age 290)
      // and goes at 360 (age 350). A negative framesKept casts to a huge count and keeps
      // everything.
      if (frame_ - kv.second.lastUse < static_cast<uint64_t>(framesKept)) return false;
      SDL_DestroyTexture(kv.second.texture);
      return true;
    });
}

}  // namespace playrooms
