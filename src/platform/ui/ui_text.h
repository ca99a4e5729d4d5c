// UiText: a label drawn inside its UiRect. The text is set with SDL2_ttf in Andika (made for
// early readers; DejaVu Sans when Andika is missing), wrapped to the rect's width and placed by
// `alignment`. The glyphs are rendered once into a white RasterImage and tinted by `color` when
// drawn, so the image is made again only when the text, the size on screen, boldness or the
// wrap width change. Labels let touches through unless raycastTarget is set.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace playrooms {

struct RasterImage;

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

template <>
struct EnumNames<TextAlignment> {
  static constexpr const char* typeName = "textAlignment";
  static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                          "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class UiText : public Component {
 public:
  std::string text;
  int fontSize = 32;  // reference pixels
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool raycastTarget = false;

  void setText(const std::string& t) { text = t; }

  // The glyph image for a font of `pixelSize` screen pixels wrapped at `wrapWidth` pixels
  // (0: break only at newlines); cached. Null for empty text or when no font can be opened.
  std::shared_ptr<const RasterImage> rendered(int pixelSize, int wrapWidth);
  // How many times the glyph image has been made.
  int renderCount() const { return renderCount_; }

  void awake() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  std::shared_ptr<const RasterImage> image_;
  std::string cachedText_;
  int cachedSize_ = -1, cachedWrap_ = -1;
  bool cachedBold_ = false;
  int renderCount_ = 0;
};

}  // namespace playrooms
