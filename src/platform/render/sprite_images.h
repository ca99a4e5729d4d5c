// Pixels of sprite files, decoded on demand and cached for every drawer.
//
// PNG: decoded once per file. SVG: rasterised at the size it is drawn (aspect kept), its longer
// side rounded up to a step of a quarter octave (~19 %), so a sprite that grows or shrinks a
// little keeps its raster and one cached raster serves every sprite drawn at about that size.
// Files are read through AssetFiles, so the Android port's reader applies. A file that does not
// decode is logged once and answers nullptr; the drawer shows the placeholder checker instead.
// The cache keeps at most `byteBudget` bytes of pixels, dropping the least recently used.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/core/sprite.h"

namespace playrooms {

// A rectangle of an image in uv (0..1 across, v down) over which every pixel is opaque.
struct OpaqueArea {
  Vec2 min, max;
};

struct SpriteImage {
  SDL_Surface* surface = nullptr;  // ARGB8888, owned by the cache
  uint64_t id = 0;                 // unique for the life of the process: texture caches key on it
  // Worked out on first need (SpriteImages::opaqueArea).
  mutable bool opaqueKnown = false;
  mutable std::optional<OpaqueArea> opaque;
};

class SpriteImages {
 public:
  SpriteImages() = default;
  ~SpriteImages();
  SpriteImages(const SpriteImages&) = delete;
  SpriteImages& operator=(const SpriteImages&) = delete;

  // The process-wide cache the drawers use by default.
  static SpriteImages& shared();

  // Pixels for `sprite` drawn at about rasterWidth × rasterHeight (0 = the file's own size).
  // The pointer stays valid until the next get() or clear().
  const SpriteImage* get(const SpriteAsset& sprite, int rasterWidth, int rasterHeight);
  // Whether get() would answer from the cache (or has nothing to make), without making anything.
  bool has(const SpriteAsset& sprite, int rasterWidth, int rasterHeight) const;
  // The magenta and black checker drawn for missing or undecodable sprites.
  static const SpriteImage& placeholder();

  // Longer-side pixel size an SVG drawn `pixels` long is rasterised at.
  static int sizeStep(int pixels);
  // A large rectangle about the image's middle that is opaque throughout; nothing when its
  // middle pixel is not. Worked out once per image (one pass over its pixels).
  static const std::optional<OpaqueArea>& opaqueArea(const SpriteImage& image);

  void clear();
  size_t entryCount() const { return entries_.size(); }
  size_t rasterCount() const { return rasterCount_; }  // decodes since the last clear()
  size_t byteBudget = size_t{256} << 20;

 private:
  // The cache key, and the SVG raster request (one side 0: the file's aspect is kept).
  static std::string keyFor(const SpriteAsset& sprite, int rasterWidth, int rasterHeight, int& w, int& h);
  struct Entry {
    SpriteImage image;
    uint64_t lastUse = 0;
    size_t bytes = 0;
  };
  void evict();
  std::unordered_map<std::string, Entry> entries_;
  size_t bytes_ = 0;
  uint64_t tick_ = 0;
  size_t rasterCount_ = 0;
};

// Makes a new image id (also used for the placeholder and for in-memory RasterImages).
uint64_t newImageId();

}  // namespace playrooms
