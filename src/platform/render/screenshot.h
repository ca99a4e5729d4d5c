// Screenshots: the current frame drawn by the software raster and written as a PNG.
#pragma once

#include <string>

namespace playrooms {

class World;

// Draws the world's current frame at World::screen() size and writes it to `path`. False (and
// one log line) when drawing or writing fails.
bool writeScreenshot(World& world, const std::string& path);

}  // namespace playrooms
