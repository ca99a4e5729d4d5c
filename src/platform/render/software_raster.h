// The headless raster: draws frames into an ARGB8888 surface with SDL's software renderer, which
// needs no display and gives the same bytes run to run (golden images, screenshots, tests).
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/render/draw_list.h"
#include "platform/render/render_view.h"

namespace playrooms {

class World;
class SdlDrawer;

class SoftwareRaster {
 public:
  SoftwareRaster();
  ~SoftwareRaster();
  SoftwareRaster(const SoftwareRaster&) = delete;
  SoftwareRaster& operator=(const SoftwareRaster&) = delete;

  // Draws the world's current frame (its DrawSources, seen by its main camera) at the size of
  // World::screen(). nullptr only when SDL cannot make the surface.
  SDL_Surface* render(World& world);
  // Draws an already sorted list.
  SDL_Surface* draw(const DrawList& list, const RenderView& view);

  SDL_Surface* surface() const { return surface_; }
  // 0xAARRGGBB at (x, y) from the top left; 0 outside the surface.
  uint32_t pixel(int x, int y) const;

 private:
  bool prepare(int width, int height);
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  DrawList list_;
};

}  // namespace playrooms
