/*
 * Registers the UI components with the TypeRegistry, so that scene files can name them and set
 * their fields. One function does it in a single pass, with one chain of calls per type: the chain
 * opens with the type's public name, then ties field and operation names to C++ members, each with
 * a text for the designer. Limits such as positive and optional refer back to a field by the same
 * string. The components that draw, take clicks or lay out cells also name UiRect as their
 * companion, since their area comes from it.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace playrooms {

// The strings are the contract with scene files, the member pointers only the C++ side. A member
// can be renamed freely as long as its string stays; changing a string changes what a scene has to
// write.
void registerUiTypes(TypeRegistry& r) {
  // Sizes elsewhere in reference pixels depend on referenceResolution, hence its positive mark.
  // For example, a layout written for a height of 1000 and shown on a screen 500 high is drawn at
  // half size.
  r.add<Canvas>("Canvas")
      .describe("The root of a screen overlay: everything under it is laid out in screen pixels above the room.")
      .keptApart()
      .field("sortingOrder", &Canvas::sortingOrder, "Order among canvases; higher draws on top.")
      .field("useSafeArea", &Canvas::useSafeArea, "Lays its children out in the screen's safe area, clear of notches.")
      .field("referenceResolution", &Canvas::referenceResolution,
             "The screen size layout is written for; it scales with the real screen's height.")
      .positive("referenceResolution");
  // Each corner is an anchor plus an offset. In a parent 800 reference pixels wide, an anchorMin x
  // of 0.25 with an offsetMin x of 10 puts the left edge at 210.
  r.add<UiRect>("UiRect")
      .describe("Where a UI element sits: corners anchored at fractions of its parent's rect, plus offsets.")
      .keptApart()
      .field("anchorMin", &UiRect::anchorMin, "Lower left anchor, as fractions of the parent's width and height.")
      .field("anchorMax", &UiRect::anchorMax, "Upper right anchor, as fractions of the parent's width and height.")
      .field("offsetMin", &UiRect::offsetMin, "Lower left corner from its anchor, in reference pixels.")
      .field("offsetMax", &UiRect::offsetMax, "Upper right corner from its anchor, in reference pixels.")
      .field("pivot", &UiRect::pivot, "Point the object's scale works about, as fractions of the rect.")
      .field("fitToSafeArea", &UiRect::fitToSafeArea, "Anchors in the screen's safe area instead of the parent.");
  r.add<UiImage>("UiImage")
      .describe("A sprite, or a flat colour, filling its UiRect.")
      .field("sprite", &UiImage::sprite, "The image shown; none shows a flat rectangle of the colour.")
      .field("color", &UiImage::color, "Tint multiplied into the image; alpha fades it.")
      .field("raycastTarget", &UiImage::raycastTarget, "Stops touches here; off lets them through to what lies below.")
      .field("sliced", &UiImage::sliced, "Keeps the sprite's borders at their size and stretches only its middle.")
      .companion<UiRect>();
  // The scene's name onClick is bound to the member clickListeners, so the two differ on purpose
  // of the binding. targetImage is marked optional because leaving it out has a meaning of its
  // own: the UiImage on the same object is used.
  r.add<UiButton>("UiButton")
      .describe("A press and release on it is a click, which runs its listeners in order.")
      .field("interactable", &UiButton::interactable, "Clickable; off, it draws dimmed and swallows touches.")
      .field("targetImage", &UiButton::targetImage, "The image touched and tinted; none takes the UiImage on this object.")
      .field("onClick", &UiButton::clickListeners,
             "Listeners run on click: {\"target\": path, \"component\": type, \"operation\": name, \"argument\": value}.")
      .field("pressedTint", &UiButton::pressedTint, "Tint of the image while it is held down.")
      .field("disabledTint", &UiButton::disabledTint, "Tint of the image while it is not interactable.")
      .operation("Click", &UiButton::click, "Runs the listeners as a click does.")
      .operation("SetInteractable", &UiButton::setInteractable, "1 makes it clickable, 0 not.")
      .optional("targetImage")
      .companion<UiRect>();
  // Only cellSize is marked positive; spacing carries no such mark.
  r.add<UiGrid>("UiGrid")
      .describe("Lays its active children out in rows of equal cells that fit its rect, as big as cellSize at most.")
      .field("cellSize", &UiGrid::cellSize, "The largest cell in reference pixels; cells keep this shape.")
      .field("spacing", &UiGrid::spacing, "Reference pixels between cells, across and down.")
      .positive("cellSize")
      .companion<UiRect>();
  r.add<ModalPanel>("ModalPanel")
      .describe("A panel that asks for the player's whole attention while it shows: no banner over it, and the back key can close it.")
      .field("onBack", &ModalPanel::onBack,
             "Listeners the back key runs while this is the topmost open panel (none: the scene's own behaviours get the key).");
  // The text field and the SetText operation write the same string. Neither touches the glyph
  // image, which is compared with the current text when it is next asked for.
  r.add<UiText>("UiText")
      .describe("A label inside its UiRect, wrapped to its width.")
      .field("text", &UiText::text, "The words shown; a newline starts a new line.")
      .field("fontSize", &UiText::fontSize, "Height of the letters in reference pixels.")
      .field("color", &UiText::color, "Colour of the letters.")
      .field("alignment", &UiText::alignment, "Where in the rect the text sits.")
      .field("bold", &UiText::bold, "Draws the letters bold.")
      .field("raycastTarget", &UiText::raycastTarget, "Stops touches here; off lets them through.")
      .positive("fontSize")
      .operation("SetText", &UiText::setText, "Shows these words instead.")
      .companion<UiRect>();
}

}  // namespace playrooms
