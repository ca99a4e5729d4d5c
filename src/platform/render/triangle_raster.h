// The software rasteriser: textured, colour-modulated, alpha-blended triangles on an ARGB8888
// surface. Pixel centres are sampled; an edge shared by two triangles belongs to exactly one of
// them, so a half-transparent quad shows no seam. Texels are picked nearest (u × width), which
// keeps golden images exact and is enough for sprites rasterised at the size they are drawn.
#pragma once

#include <cstdint>

#include <SDL.h>

#include "platform/core/math.h"

namespace playrooms {

struct RasterVertex {
  float x = 0, y = 0;  // target pixels, origin top left, y down
  float u = 0, v = 0;  // 0..1 across the texture, v down from the top
  Color color;
};

struct RasterTexture {
  const uint32_t* pixels = nullptr;  // ARGB8888, straight alpha
  int width = 0, height = 0;
  int pitch = 0;  // in pixels
};

// `texture` nullptr draws flat vertex colour.
void fillTriangle(SDL_Surface* target, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                  const RasterTexture* texture);

}  // namespace playrooms
