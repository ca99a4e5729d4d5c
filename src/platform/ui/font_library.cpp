/*
 * Renders text into RasterImages with SDL_ttf. The state shared by all calls sits in one static
 * Fonts, filled on demand: renderText asks openFont for a size and weight, which starts SDL_ttf
 * once and takes the file's bytes from fontFile. Font files are kept in memory and open fonts are
 * reused, but each call to renderText makes a new image.
 */
#include "platform/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/asset_files.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {

struct FontFile {
  std::string path;
  // SDL_RWFromConstMem does not copy, so freeing or resizing this while a font is open would leave
  // SDL_ttf reading dead memory.
  std::vector<char> bytes;  // TTF reads glyphs from here for as long as the font is open
};

struct Fonts {
  bool initTried = false;
  bool ttfReady = false;
  std::optional<FontFile> files[2];  // regular, bold
  bool searched[2] = {false, false};
  std::map<std::pair<int, bool>, TTF_Font*> open;
  bool warned = false;
  // The body runs before the members are destroyed, so fonts are closed while their bytes still
  // exist, and TTF_Quit comes after the last close.
  ~Fonts() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

std::optional<std::vector<char>> readSystemFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  Sint64 size = SDL_RWsize(rw);
  // SDL_RWsize is negative when the size is unknown; that becomes an empty buffer and is reported
  // as a failed read below.
  std::vector<char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  // A short read is refused whole, so a truncated font never reaches SDL_ttf.
  if (got != bytes.size() || bytes.empty()) return std::nullopt;
  return bytes;
}

const FontFile* fontFile(bool bold) {
  Fonts& f = fonts();
  int i = bold ? 1 : 0;
  if (!f.searched[i]) {
    // Set before the search, so a weight that is not found is remembered too and the disk is not
    // searched again for every label.
    f.searched[i] = true;
    const char* assetName = bold ? "fonts/Andika-Bold.ttf" : "fonts/Andika-Regular.ttf";
    if (auto text = AssetFiles::read(AssetFiles::resolve(assetName))) {
      f.files[i] = FontFile{AssetFiles::resolve(assetName), std::vector<char>(text->begin(), text->end())};
    } else {
      const char* system[] = {bold ? "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
                                   : "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                              bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                   : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
      for (const char* path : system)
        if (auto bytes = readSystemFile(path)) {
          f.files[i] = FontFile{path, std::move(*bytes)};
          break;
        }
    }
    // Bold falls back to the regular face rather than to nothing.
    if (!f.files[i] && bold) return fontFile(false);
  }
  return f.files[i] ? &*f.files[i] : nullptr;
}

TTF_Font* openFont(int pixelSize, bool bold) {
  Fonts& f = fonts();
  if (!f.initTried) {
    // One attempt per run: if SDL_ttf fails to start, later calls return null without trying or
    // logging again.
    f.initTried = true;
    f.ttfReady = TTF_Init() == 0;
    if (!f.ttfReady) Log::error(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
  }
  if (!f.ttfReady) return nullptr;
  // SDL_ttf opens a font at one size, so each pair of pixel size and weight has its own entry.
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = f.open.find(key); it != f.open.end()) return it->second;
  const FontFile* file = fontFile(bold);
  TTF_Font* font = nullptr;
  if (file) {
    SDL_RWops* rw = SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
    // The 1 hands rw over to SDL_ttf, which closes it with the font or when opening fails, so it
    // is not closed here.
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  }
  // Failures are not put in the map; a later call tries to open the font again, but the message is
  // logged only once.
  if (!font) {
    if (!f.warned) Log::error("Text: no font could be opened; labels draw nothing");
    f.warned = true;
    return nullptr;
  }
  f.open[key] = font;
  return font;
}

std::atomic<uint64_t> g_nextImageId{1};

}  // namespace

bool FontLibrary::available() { return fontFile(false) != nullptr; }

std::string FontLibrary::fontPath(bool bold) {
  const FontFile* file = fontFile(bold);
  return file ? file->path : std::string();
}

std::shared_ptr<RasterImage> FontLibrary::renderText(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                                    int horizontalAlign) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  TTF_Font* font = openFont(pixelSize, bold);
  if (!font) return nullptr;
  // The alignment stays on the cached font, which other labels share, so it has to be set before
  // every render.
  TTF_SetFontWrappedAlign(font, horizontalAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                : horizontalAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* glyphs =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!glyphs) return nullptr;
  // RGBA8888 packs each pixel as 0xRRGGBBAA, the draw list's own layout.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  auto image = std::make_shared<RasterImage>();
  image->width = rgba->w;
  image->height = rgba->h;
  image->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, which is in bytes and may include padding; the copy then packs
    // them to exactly width pixels each.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + rgba->w, image->rgba.begin() + static_cast<size_t>(y) * rgba->w);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // Ids start at 1 and are not reused, so rendering the same text twice gives two different ids.
  image->id = g_nextImageId++;
  image->version = 1;
  return image;
}

}  // namespace playrooms
