// Registers the UI components (Canvas, UiRect, UiImage, UiButton, UiText) with their designer
// fields by name, so scene files can build menus. See docs/ui.md.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerUiTypes(TypeRegistry& registry);
}  // namespace playrooms
