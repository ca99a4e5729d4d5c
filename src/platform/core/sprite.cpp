/*
 * Loads sprites by path and options, reading only the picture's pixel size from its SVG or PNG
 * data, and keeps them in one process-wide cache. A picture that cannot be read still yields an
 * asset, flagged missing and cached like the others, so callers get a sprite either way. The field
 * codec turns scene JSON into a path and options for load(), and writes a sprite back in a form it
 * can read again.
 */
#include "platform/core/sprite.h"

#include <cstdlib>

#include "platform/core/asset_cache.h"
#include "platform/core/asset_files.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {

// Reads a numeric attribute of the <svg> element ("120", "120px"); 0 when absent.
float svgAttribute(const std::string& svgTag, const std::string& name) {
  size_t pos = 0;
  while ((pos = svgTag.find(name + "=", pos)) != std::string::npos) {
    // The name must follow whitespace or open the text, so that a search for "width" does not
    // settle on "stroke-width=".
    bool wordStart = pos == 0 || svgTag[pos - 1] == ' ' || svgTag[pos - 1] == '\n' || svgTag[pos - 1] == '\t';
    pos += name.size() + 1;
    if (!wordStart || pos >= svgTag.size()) continue;
    char quote = svgTag[pos];
    if (quote != '"' && quote != '\'') continue;
    return std::strtof(svgTag.c_str() + pos + 1, nullptr);
  }
  return 0;
}

// Prefers the width and height attributes; when either is absent or not positive, both come from
// the viewBox, so viewBox="0 0 64 32" gives 64 x 32.
bool svgSize(const std::string& data, int& w, int& h) {
  auto start = data.find("<svg");
  if (start == std::string::npos) return false;
  auto end = data.find('>', start);
  std::string tag = data.substr(start, end == std::string::npos ? std::string::npos : end - start);
  float fw = svgAttribute(tag, "width"), fh = svgAttribute(tag, "height");
  if (fw <= 0 || fh <= 0) {
    auto vb = tag.find("viewBox=");
    if (vb == std::string::npos) return false;
    // Skips the 8 characters of viewBox= and the opening quote.
    const char* p = tag.c_str() + vb + 9;
    char* next = nullptr;
    // The first two numbers are the box's origin; they are read only to move `next` on to the
    // width and height.
    std::strtof(p, &next);
    std::strtof(next, &next);
    fw = std::strtof(next, &next);
    fh = std::strtof(next, &next);
  }
  if (fw <= 0 || fh <= 0) return false;
  w = static_cast<int>(fw + 0.5f);
  h = static_cast<int>(fh + 0.5f);
  return true;
}

bool pngSize(const std::string& data, int& w, int& h) {
  // 24 bytes reach just past the height: an 8-byte signature, 8 bytes of chunk length and type,
  // then two 4-byte sizes at 16 and 20.
  if (data.size() < 24 || !isPngData(data)) return false;
  auto be32 = [&](size_t at) {
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and spoil
    // the bits above it.
    return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
  };
  w = static_cast<int>(be32(16));
  h = static_cast<int>(be32(20));
  // A size with its top bit set has become negative as an int, so it is refused along with zero.
  return w > 0 && h > 0;
}

// Built on first use, so it is ready whenever the first load comes, even during static
// initialisation.
AssetCache<Sprite>& cache() {
  static AssetCache<Sprite> c;
  return c;
}

// The path and the options' numbers as they are, bit for bit: every sprite field of a scene asks
// this at every load, and printing seven floats cost more than the rest of the lookup.
std::string cacheKey(const std::string& path, const SpriteOptions& o) {
  const float numbers[] = {o.pixelsPerUnit, o.pivot.x, o.pivot.y, o.border[0], o.border[1], o.border[2], o.border[3]};
  std::string key = path;
  key += '|';
  // The bytes may include zeros; passing the length keeps them in the key.
  key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  return key;
}

}  // namespace

bool isPngData(const std::string& data) { return data.size() >= 4 && data.compare(1, 3, "PNG") == 0; }

// Use the sizes only when this returns true: pngSize() may have written them before refusing.
bool imagePixelSize(const std::string& data, int& width, int& height) {
  return svgSize(data, width, height) || pngSize(data, width, height);
}

Sprite SpriteLibrary::load(const std::string& path, const SpriteOptions& options) {
  // The key takes the resolved path, so paths that resolve alike share one asset if their options
  // match too.
  std::string resolved = AssetFiles::resolve(path);
  std::string key = cacheKey(resolved, options);
  if (const Sprite* cached = cache().find(key)) return *cached;
  auto asset = std::make_shared<SpriteAsset>();
  asset->path = resolved;
  // Anything not above zero, NaN included, becomes 100, so the stored value can be divided by.
  asset->pixelsPerUnit = options.pixelsPerUnit > 0 ? options.pixelsPerUnit : 100;
  asset->pivot = options.pivot;
  asset->borderLeft = options.border[0];
  asset->borderBottom = options.border[1];
  asset->borderRight = options.border[2];
  asset->borderTop = options.border[3];
  auto data = AssetFiles::read(resolved);
  int w = 0, h = 0;
  bool ok = data && imagePixelSize(*data, w, h);
  if (ok) {
    asset->pixelWidth = w;
    asset->pixelHeight = h;
    // Its size still lays the object out (colliders fit it); only its pixels are not decoded.
    if (isPngData(*data) && (w > kMaxSpritePixels || h > kMaxSpritePixels)) {
      asset->missing = true;
      Log::warning("Sprite " + resolved + " is " + std::to_string(w) + " x " + std::to_string(h) +
                   " pixels, more than " + std::to_string(kMaxSpritePixels) +
                   " on a side; drawing a placeholder (scale it down and raise its pixelsPerUnit)");
    }
  } else {
    asset->missing = true;
    Log::warning("Sprite " + resolved + (data ? " is not a readable SVG or PNG" : " not found") +
                 "; drawing a placeholder");
  }
  // Failures are stored too, so a bad path is neither read nor warned about again while its entry
  // stays.
  cache().insert(key, asset);
  return asset;
}

void SpriteLibrary::clear() { cache().clear(); }

size_t SpriteLibrary::size() { return cache().size(); }

void SpriteLibrary::forgetSince(size_t count) { cache().forgetSince(count); }

// Takes null, a path string or an object with a path. Apart from null, `v` is assigned only at the
// end, so a field error leaves it as it was.
void FieldCodec<Sprite>::read(Sprite& v, const json& j, FieldReadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  SpriteOptions options;
  std::string path;
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
    path = j["path"].get<std::string>();
    if (j.contains("pixelsPerUnit")) {
      options.pixelsPerUnit = finiteFloat(j["pixelsPerUnit"], "a number for pixelsPerUnit");
      // The sprite's size is its pixels divided by this.
      if (!(options.pixelsPerUnit > 0)) throw FieldError("pixelsPerUnit must be > 0, got " + j["pixelsPerUnit"].dump());
    }
    if (j.contains("pivot")) {
      Vec2 p;
      FieldCodec<Vec2>::read(p, j["pivot"], ctx);
      options.pivot = p;
    }
    if (j.contains("border")) {
      // The order matches the indices load() unpacks: left, bottom, right, top.
      const json& b = j["border"];
      if (!b.is_array() || b.size() != 4) throwFieldType("[left, bottom, right, top] for border", b);
      for (int i = 0; i < 4; ++i) {
        options.border[i] = finiteFloat(b[i], "a number in border");
      }
    }
  } else {
    throwFieldType("a sprite path or {\"path\": ...}", j);
  }
  v = SpriteLibrary::load(ctx.assetPath(path), options);
}

json FieldCodec<Sprite>::write(const Sprite& v) {
  if (!v) return nullptr;
  // Written as a scene file writes it: the options too when the sprite has any, so that what is
  // read back (a copy, a remembered room) is the same sprite, not its picture at another size.
  const SpriteOptions plain;
  // The path written is the resolved one that load() stored. This starts as an object with one
  // member, so a size of 1 at the end means that no option differed and the bare string will do.
  json out = {{"path", v->path}};
  if (v->pixelsPerUnit != plain.pixelsPerUnit) out["pixelsPerUnit"] = v->pixelsPerUnit;
  if (v->pivot != plain.pivot) out["pivot"] = json::array({v->pivot.x, v->pivot.y});
  if (v->borderLeft != 0 || v->borderBottom != 0 || v->borderRight != 0 || v->borderTop != 0)
    out["border"] = json::array({v->borderLeft, v->borderBottom, v->borderRight, v->borderTop});
  return out.size() == 1 ? json(v->path) : out;
}

}  // namespace playrooms
