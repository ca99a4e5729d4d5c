/*
 * Waking an image asks its world for the UiSystem that draws it.
 */
#include "platform/ui/ui_image.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

void UiImage::awake() { object().world().system<UiSystem>(); }

}  // namespace playrooms
