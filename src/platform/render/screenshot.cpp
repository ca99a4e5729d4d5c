/*
 * The raster lives only for this call and owns the surface it returns, so the PNG is written
 * before the function ends and frees it.
 */
#include "platform/render/screenshot.h"

#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/render/software_raster.h"

namespace playrooms {

bool writeScreenshot(World& world, const std::string& path) {
  SoftwareRaster raster;
  SDL_Surface* surface = raster.render(world);
  if (!surface) return false;
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Log::error("Screenshot " + path + " not written: " + SDL_GetError());
    return false;
  }
  Log::info("Screenshot written to " + path);
  return true;
}

}  // namespace playrooms
