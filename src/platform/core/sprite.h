// Sprites as data: an image file (SVG or PNG) named by path, with its size in world units.
// The library reads only what layout needs (pixel size); pixels are the renderer's business.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace playrooms {

// The largest side, in pixels, of an image the game decodes: a PNG beyond it is refused (drawn as
// a placeholder, with a log line) rather than decoded into hundreds of megabytes, and SVGs are
// rasterised at most this large. Scale a bigger picture down and raise its pixelsPerUnit to keep
// its size in the room.
inline constexpr int kMaxSpritePixels = 4096;

struct SpriteAsset {
  std::string path;  // as resolved against the content root
  int pixelWidth = 100;
  int pixelHeight = 100;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};                   // fraction of the size, from the bottom left
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // pixels, for slicing
  bool missing = false;  // the file could not be read, or is too large: drawn as a placeholder
  // Pixels made in code in place of a file: pixelWidth × pixelHeight ARGB values, top row
  // first. `path` then only names them, and must be unique among such sprites (caches key on it).
  std::shared_ptr<const std::vector<uint32_t>> pixels;
  Vec2 size() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

using Sprite = std::shared_ptr<const SpriteAsset>;

struct SpriteOptions {
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

// The pixel size an image file declares (an SVG's width and height or view box, a PNG's header);
// false when the data is neither.
bool imagePixelSize(const std::string& data, int& width, int& height);
// Whether the file's data is a PNG (an SVG is rasterised to fit, so only a PNG can be too large).
bool isPngData(const std::string& data);

class SpriteLibrary {
 public:
  // Cached by path and options. A missing or unreadable file gives a placeholder sprite and
  // one log line.
  static Sprite load(const std::string& path, const SpriteOptions& options = {});
  static void clear();
  // Entries cached, by path and options, and forgetting all but the first `count` loaded.
  static size_t size();
  static void forgetSince(size_t count);
};

// "path.svg", or {"path": ..., "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t]}.
template <>
struct FieldCodec<Sprite> {
  static const char* typeName() { return "sprite"; }
  static void read(Sprite& v, const json& j, FieldReadContext& ctx);
  static json write(const Sprite& v);
};

}  // namespace playrooms
