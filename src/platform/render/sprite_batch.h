// Turns one SpriteView into the batch that draws it.
//
// Projection: the quad's corners go through the node's full world transform (3D rotation and
// scale included) and drop z, so a door turned about y narrows by cos(angle) and a card turned
// 90° shows only its edge. Past 90° the drawing shows mirrored, as a flat card's back would.
//
// Sliced (and tiled, drawn as sliced): the quad of `size` is cut by the sprite's borders. Corners
// keep border pixels / pixelsPerUnit world units (shrunk in proportion when `size` is smaller than
// the two borders), edges stretch along one axis, the middle along both.
//
// flipX / flipY mirror the drawing inside its own quad (about the quad's centre), so the drawn
// area is always SpriteView::worldBounds().
#pragma once

#include <optional>

#include "platform/render/draw_list.h"

namespace playrooms {

class SpriteView;

// Nothing when the view draws nothing (no sprite, zero alpha). `screenPixelsPerUnit` sets the
// size an SVG is rasterised at (0 leaves it at the file's own size). `sequence` is left at 0.
std::optional<DrawBatch> spriteBatch(const SpriteView& view, float screenPixelsPerUnit);

}  // namespace playrooms
