#include "platform/ui/ui_types.h"

#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace playrooms {

void registerUiTypes(TypeRegistry& r) {
  r.add<Canvas>("Canvas")
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("useSafeArea", &Canvas::useSafeArea)
      .field("referenceResolution", &Canvas::referenceResolution);
  r.add<UiRect>("UiRect")
      .field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("offsetMin", &UiRect::offsetMin)
      .field("offsetMax", &UiRect::offsetMax)
      .field("pivot", &UiRect::pivot)
      .field("fitToSafeArea", &UiRect::fitToSafeArea);
  r.add<UiImage>("UiImage")
      .field("sprite", &UiImage::sprite)
      .field("color", &UiImage::color)
      .field("raycastTarget", &UiImage::raycastTarget)
      .field("sliced", &UiImage::sliced)
      .companion<UiRect>();
  r.add<UiButton>("UiButton")
      .field("interactable", &UiButton::interactable)
      .field("targetImage", &UiButton::targetImage)
      .field("onClick", &UiButton::clickListeners)
      .field("pressedTint", &UiButton::pressedTint)
      .field("disabledTint", &UiButton::disabledTint)
      .operation("Click", &UiButton::click)
      .operation("SetInteractable", &UiButton::setInteractable)
      .companion<UiRect>();
  r.add<UiText>("UiText")
      .field("text", &UiText::text)
      .field("fontSize", &UiText::fontSize)
      .field("color", &UiText::color)
      .field("alignment", &UiText::alignment)
      .field("bold", &UiText::bold)
      .field("raycastTarget", &UiText::raycastTarget)
      .operation("SetText", &UiText::setText)
      .companion<UiRect>();
}

}  // namespace playrooms
