/*
 * Renders a label through FontLibrary and keeps the result for later draws.
 */
#include "platform/ui/ui_text.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

std::shared_ptr<const RasterImage> UiText::rendered(int pixelSize, int wrapWidth) {
  // A null image is kept as well, so an empty label is not tried again until one of these values
  // changes.
  if (text == cachedText_ && pixelSize == cachedSize_ && wrapWidth == cachedWrap_ && bold == cachedBold_) return image_;
  cachedText_ = text;
  cachedSize_ = pixelSize;
  cachedWrap_ = wrapWidth;
  cachedBold_ = bold;
  int column = static_cast<int>(alignment) % 3;
  // Keep the identity so backends update one texture instead of piling up new ones.
  uint64_t id = image_ ? image_->id : 0;
  uint64_t version = image_ ? image_->version : 0;
  std::shared_ptr<RasterImage> image = FontLibrary::renderText(text, pixelSize, bold, wrapWidth, column);
  if (image) {
    ++renderCount_;
    if (id) image->id = id;
    // Counts up under the kept id; after a null image it starts again at 1.
    image->version = version + 1;
  }
  image_ = image;
  return image_;
}

void UiText::awake() { object().world().system<UiSystem>(); }

}  // namespace playrooms
