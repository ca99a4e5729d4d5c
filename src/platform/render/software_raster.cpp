#include "platform/render/software_raster.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/draw_sources.h"
#include "platform/render/sdl_drawer.h"

namespace playrooms {

SoftwareRaster::SoftwareRaster() = default;

SoftwareRaster::~SoftwareRaster() {
  drawer_.reset();  // textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SoftwareRaster::prepare(int width, int height) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::error(std::string("Software raster unavailable: ") + SDL_GetError());
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  drawer_ = std::make_unique<SdlDrawer>(renderer_);
  return true;
}

SDL_Surface* SoftwareRaster::draw(const DrawList& list, const RenderView& view) {
  if (!prepare(std::max(1, view.width), std::max(1, view.height))) return nullptr;
  drawer_->draw(list, view);
  SDL_RenderPresent(renderer_);
  return surface_;
}

SDL_Surface* SoftwareRaster::render(World& world) {
  RenderView view = viewOf(world);
  world.system<DrawSources>().collect(list_, view);
  return draw(list_, view);
}

uint32_t SoftwareRaster::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace playrooms
