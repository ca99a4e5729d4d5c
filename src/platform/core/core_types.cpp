#include "platform/core/core_types.h"

#include "platform/core/camera.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"

namespace playrooms {

void registerCoreTypes(TypeRegistry& r) {
  r.add<SpriteView>("SpriteView")
      .field("sprite", &SpriteView::sprite)
      .field("color", &SpriteView::color)
      .field("sortingLayerName", &SpriteView::sortingLayerName)
      .field("sortingOrder", &SpriteView::sortingOrder)
      .field("drawMode", &SpriteView::drawMode)
      .field("size", &SpriteView::size)
      .field("flipX", &SpriteView::flipX)
      .field("flipY", &SpriteView::flipY);
  r.add<Camera>("Camera")
      .field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace playrooms
