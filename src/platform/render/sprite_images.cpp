/*
 * Turns a sprite into ARGB8888 pixels and keeps them for later requests. A request goes through
 * get, which builds a key with keyFor, answers from entries_ when it can, and otherwise copies
 * in-memory pixels or decodes the file, stores the outcome and lets evict bring the total back
 * towards the budget. The counter tick_ moves with each lookup that reaches the cache, and both
 * the eviction order and the protection of the entry just returned rest on it. Opaque areas are
 * worked out separately and remembered on the image itself.
 */
#include "platform/render/sprite_images.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/asset_files.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {

constexpr int kMaxRaster = kMaxSpritePixels;

// Judged by the last four characters in either case, so "a.SVG" counts; the answer decides both
// the cache key and the decoder.
bool isSvg(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// Takes over the surface passed in: it comes back as it is when already ARGB8888, otherwise it is
// freed and a converted copy, or nullptr on failure, is returned.
SDL_Surface* toArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

SDL_Surface* decode(const std::string& data, bool svg, int width, int height) {
  // The stream reads `data` in place without copying, so decoding has to finish before the string
  // goes away.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  if (!rw) return nullptr;
  // The 0 leaves the stream open after loading, so that the single SDL_RWclose below serves both
  // branches.
  SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  return toArgb(s);
}

}  // namespace

namespace {
// A copy of pixels made in code; nullptr when they do not cover the sprite's size.
SDL_Surface* fromPixels(const SpriteAsset& sprite) {
  const auto& px = *sprite.pixels;
  // The count must match exactly: a 4 × 4 sprite needs 16 pixels, and 15 or 17 are both refused.
  if (sprite.pixelWidth <= 0 || sprite.pixelHeight <= 0 ||
      px.size() != static_cast<size_t>(sprite.pixelWidth) * static_cast<size_t>(sprite.pixelHeight))
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, sprite.pixelWidth, sprite.pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Copied row by row because the surface's pitch may be wider than the pixels of a row.
  for (int y = 0; y < sprite.pixelHeight; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, px.data() + static_cast<size_t>(y) * sprite.pixelWidth,
                static_cast<size_t>(sprite.pixelWidth) * sizeof(uint32_t));
  return s;
}
}  // namespace

// Counting starts at 1, so the default id 0 is never handed out. A file decoded again after
// eviction gets a new id, which keeps a texture cache from matching it to older pixels.
uint64_t newImageId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

SpriteImages::~SpriteImages() { clear(); }

SpriteImages& SpriteImages::shared() {
  static SpriteImages images;
  return images;
}

// For 100 pixels, log2 × 4 is about 26.6, which rounds up to 27, and 2^(27/4) is about 107.6,
// giving 108. An exact step such as 128 stays 128. The result is never below the request unless
// the upper limit cuts it.
int SpriteImages::sizeStep(int pixels) {
  if (pixels <= 8) return 8;
  if (pixels >= kMaxRaster) return kMaxRaster;
  // Round up to 2^(n/4); the small epsilon keeps an exact step from going one higher.
  double n = std::ceil(std::log2(static_cast<double>(pixels)) * 4.0 - 1e-9);
  int step = static_cast<int>(std::ceil(std::exp2(n / 4.0) - 1e-6));
  return std::min(std::max(step, pixels), kMaxRaster);
}

const SpriteImage& SpriteImages::placeholder() {
  // Held outside entries_, so neither evict nor clear touches it.
  static SpriteImage image = [] {
    // 4 × 4 cells, one pixel each: stretched with nearest sampling it reads as a checker.
    SpriteImage img;
    img.surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    img.id = newImageId();
    if (img.surface) {
      for (int y = 0; y < 4; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(img.surface->pixels) + y * img.surface->pitch);
        for (int x = 0; x < 4; ++x) row[x] = ((x + y) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
      }
    }
    return img;
  }();
  return image;
}

std::string SpriteImages::keyFor(const SpriteAsset& sprite, int rasterWidth, int rasterHeight, int& w, int& h) {
  w = h = 0;  // SVG raster request; one side stays 0 so the file's aspect is kept
  std::string key = sprite.path;
  if (isSvg(sprite.path)) {
    // One missing side is enough to fall back to the file's own size for both.
    if (rasterWidth <= 0 || rasterHeight <= 0) {
      rasterWidth = sprite.pixelWidth;
      rasterHeight = sprite.pixelHeight;
    }
    // Only the longer side is rounded and put in the key: 200 × 100 becomes w = 216, h = 0 and
    // ends in "#w216". Other files keep the bare path, so all their sizes share one entry.
    if (rasterWidth >= rasterHeight)
      w = sizeStep(rasterWidth);
    else
      h = sizeStep(rasterHeight);
    key += w ? "#w" + std::to_string(w) : "#h" + std::to_string(h);
  }
  return key;
}

// Must build its key just as get() does. A failed decode counts as present too, since its entry is
// stored without a surface.
bool SpriteImages::has(const SpriteAsset& sprite, int rasterWidth, int rasterHeight) const {
  if (sprite.missing) return true;  // nothing to make
  int w = 0, h = 0;
  return entries_.count(keyFor(sprite, rasterWidth, rasterHeight, w, h)) > 0;
}

const SpriteImage* SpriteImages::get(const SpriteAsset& sprite, int rasterWidth, int rasterHeight) {
  if (sprite.missing) return nullptr;
  bool svg = isSvg(sprite.path);
  int w = 0, h = 0;
  std::string key = keyFor(sprite, rasterWidth, rasterHeight, w, h);

  ++tick_;
  if (auto it = entries_.find(key); it != entries_.end()) {
    // Refreshing the stamp is what makes eviction least recently used. An entry without a surface
    // is a remembered failure and answers nullptr without reading the file again.
    it->second.lastUse = tick_;
    return it->second.image.surface ? &it->second.image : nullptr;
  }

  Entry entry;
  entry.lastUse = tick_;
  std::optional<std::string> data;
  if (sprite.pixels) {
    entry.image.surface = fromPixels(sprite);
    ++rasterCount_;
  } else if ((data = AssetFiles::read(sprite.path))) {
    entry.image.surface = decode(*data, svg, w, h);
    ++rasterCount_;
  }
  if (entry.image.surface) {
    entry.image.id = newImageId();
    // Measured by pitch, so row padding counts towards the budget; a failed entry keeps 0 bytes.
    entry.bytes = static_cast<size_t>(entry.image.surface->pitch) * entry.image.surface->h;
  } else {
    const char* why = sprite.pixels ? "its pixels do not fill its size" : data ? SDL_GetError() : "unreadable";
    Log::warning("Sprite " + sprite.path + " could not be decoded (" + why + "); drawing a placeholder");
  }
  bytes_ += entry.bytes;
  // Failures are stored as well, which limits the warning to one per key until clear().
  auto [it, inserted] = entries_.emplace(key, entry);
  // The new entry carries the current tick, so evict passes over it and `it` stays valid for the
  // return.
  evict();
  return it->second.image.surface ? &it->second.image : nullptr;
}

const std::optional<OpaqueArea>& SpriteImages::opaqueArea(const SpriteImage& image) {
  if (image.opaqueKnown) return image.opaque;
  // Set before the checks, so an image with no usable area is not examined again.
  image.opaqueKnown = true;
  SDL_Surface* s = image.surface;
  if (!s || s->w <= 0 || s->h <= 0 || s->format->format != SDL_PIXELFORMAT_ARGB8888) return image.opaque;
  const int w = s->w, h = s->h, cx = w / 2, cy = h / 2;
  auto opaque = [&](int x, int y) {
    return (reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] >> 24) == 0xFF;
  };
  // Each row's run of opaque pixels through the middle column.
  std::vector<int> left(static_cast<size_t>(h), 0), right(static_cast<size_t>(h), -1);
  for (int y = 0; y < h; ++y) {
    if (!opaque(cx, y)) continue;
    int l = cx, r = cx;
    while (l > 0 && opaque(l - 1, y)) --l;
    while (r + 1 < w && opaque(r + 1, y)) ++r;
    left[static_cast<size_t>(y)] = l;
    right[static_cast<size_t>(y)] = r;
  }
  if (right[static_cast<size_t>(cy)] < left[static_cast<size_t>(cy)]) return image.opaque;
  // Grown from the middle row a row at a time, towards the side that keeps it wider, keeping
  // the largest rectangle seen.
  int top = cy, bottom = cy, l = left[static_cast<size_t>(cy)], r = right[static_cast<size_t>(cy)];
  long best = static_cast<long>(r - l + 1);
  int bestTop = top, bestBottom = bottom, bestL = l, bestR = r;
  // Width the rectangle would have after taking in row y, or -1 for an empty run. Two non-empty
  // runs always overlap, as both contain the middle column.
  auto widthWith = [&](int y) {
    if (right[static_cast<size_t>(y)] < left[static_cast<size_t>(y)]) return -1;
    return std::min(r, right[static_cast<size_t>(y)]) - std::max(l, left[static_cast<size_t>(y)]) + 1;
  };
  // The rectangle only narrows as it grows, so area can fall and the best is kept apart. With
  // middle run 0..4, 1..3 above and 0..4 below, it first goes down for area 10, then up for 3 × 3
  // = 9, and the 10 stands.
  while (true) {
    const int up = top > 0 ? widthWith(top - 1) : -1, down = bottom + 1 < h ? widthWith(bottom + 1) : -1;
    if (up <= 0 && down <= 0) break;
    const int y = up >= down ? --top : ++bottom;
    l = std::max(l, left[static_cast<size_t>(y)]);
    r = std::min(r, right[static_cast<size_t>(y)]);
    const long area = static_cast<long>(r - l + 1) * (bottom - top + 1);
    if (area > best) best = area, bestTop = top, bestBottom = bottom, bestL = l, bestR = r;
  }
  // The last column and row are inclusive, so 1 is added to reach their far edges; a fully opaque
  // image gives 0..1 both ways.
  image.opaque = OpaqueArea{{static_cast<float>(bestL) / w, static_cast<float>(bestTop) / h},
                            {static_cast<float>(bestR + 1) / w, static_cast<float>(bestBottom + 1) / h}};
  return image.opaque;
}

// Scans for the oldest entry on each round. Failures are skipped because dropping them frees
// nothing, and the entry of the current tick is skipped because get() is about to return it, so a
// single image larger than the budget stays.
void SpriteImages::evict() {
  while (bytes_ > byteBudget && entries_.size() > 1) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.bytes > 0 && it->second.lastUse != tick_ &&
          (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    if (oldest == entries_.end()) return;
    bytes_ -= oldest->second.bytes;
    SDL_FreeSurface(oldest->second.image.surface);
    entries_.erase(oldest);
  }
}

// Every pointer handed out by get() dangles after this. Remembered failures go too, so those files
// are tried again.
void SpriteImages::clear() {
  for (auto& [key, e] : entries_) SDL_FreeSurface(e.image.surface);
  entries_.clear();
  bytes_ = 0;
  rasterCount_ = 0;
}

}  // namespace playrooms
