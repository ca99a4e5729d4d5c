/*
 * Describes the sprite and camera components to the type registry, binding each text name to a
 * member pointer with its help text. The calls chain, so a rule such as a check applies to the
 * type whose add began the chain.
 */
#include "platform/core/core_types.h"

#include "platform/core/camera.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"

namespace playrooms {

void registerCoreTypes(TypeRegistry& r) {
  // The size check passes over Simple mode. It is written as a negated "both >= 0", so a NaN fails
  // as well as a negative: Sliced with (2, -1) is reported, (0, 3) is not. The message uses the
  // mode's value as an index into the enum's names, so those must stay in the order of the values.
  r.add<SpriteView>("SpriteView")
      .describe("Draws a sprite at its object, ordered by sorting layer, then sorting order, then creation.")
      .field("sprite", &SpriteView::sprite, "The image drawn (SVG or PNG); none draws nothing.")
      .field("color", &SpriteView::color, "Tint multiplied into the image; alpha fades it.")
      .field("sortingLayerName", &SpriteView::sortingLayerName,
             "Sorting layer it draws in; a later layer of the project's list draws above an earlier one.")
      .field("sortingOrder", &SpriteView::sortingOrder, "Order within its sorting layer; higher draws on top.")
      .field("drawMode", &SpriteView::drawMode,
             "Simple draws the image at its own size; Sliced stretches its middle to `size`; Tiled repeats it.")
      .field("size", &SpriteView::size,
             "World units across and up in the Sliced and Tiled modes, where it must be >= 0; 0 draws nothing "
             "(an empty fill, such as a watering can's water).")
      .field("flipX", &SpriteView::flipX, "Mirrors the image left to right.")
      .field("flipY", &SpriteView::flipY, "Mirrors the image top to bottom.")
      .check([](const SpriteView& s, std::vector<CheckProblem>& out) {
        // The size is only drawn in the Sliced and Tiled modes. A size of 0 is a fill at its
        // empty end (the can's water starts so), but a negative one turns the drawing inside out.
        if (s.drawMode != SpriteDrawMode::Simple && !(s.size.x >= 0 && s.size.y >= 0))
          out.push_back({"size", "must be >= 0 in the " + std::string(EnumNames<SpriteDrawMode>::names[static_cast<int>(s.drawMode)]) +
                                     " mode, got " + valueText(FieldCodec<Vec2>::write(s.size))});
      });
  // The positive rule finds its field by text, so a renamed field must change in both places. At a
  // size of 0, worldToScreenPoint would put every point at the viewport's centre.
  r.add<Camera>("Camera")
      .describe("The orthographic view of the room; screen points map to world points through it.")
      .field("orthographicSize", &Camera::orthographicSize,
             "Half the view's height in world units; rooms are built for 5.")
      .field("backgroundColor", &Camera::backgroundColor, "Colour behind everything drawn.")
      .positive("orthographicSize");
}

}  // namespace playrooms
