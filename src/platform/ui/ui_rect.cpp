/*
 * Fills in the anchors and offsets for two common placements.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

void UiRect::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  offsetMin = offsetMax = {0, 0};
}

void UiRect::pin(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  // Position (10, 0) with size (100, 40) gives offsets (-40, -20) and (60, 20).
  offsetMin = position - size * 0.5f;
  offsetMax = position + size * 0.5f;
}

void UiRect::awake() { object().world().system<UiSystem>(); }

}  // namespace playrooms
