// Fonts for UI text, opened through SDL2_ttf and cached by pixel size. Looks for the game's own
// font under the content root first (fonts/Andika-Regular.ttf, the way Android will ship it),
// then the system's Andika, then DejaVu Sans. No font at all means labels draw nothing; that
// is logged once.
#pragma once

#include <memory>
#include <string>

#include "platform/render/draw_list.h"

namespace playrooms {

class FontLibrary {
 public:
  // White glyphs of `text` on a transparent background, lines wrapped at `wrapWidth` pixels
  // (0: only at newlines) and aligned within the block (0 left, 1 centre, 2 right). Null for
  // empty text or when no font is available.
  static std::shared_ptr<RasterImage> renderText(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                                 int horizontalAlign);
  static bool available();
  // The font file in use (empty when none was found).
  static std::string fontPath(bool bold);
};

}  // namespace playrooms
