/*
 * Stateless helpers that write one drag flag onto the items found at three depths of an area's
 * tree, and switch lists of area colliders. Objects whose item lookup gives null are passed over.
 */
#include "furniture/lock_walk.h"

#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/core/scene_object.h"

namespace playrooms {

void LockWalk::pointItems(PlacingObjectData& area, bool allowToDrag) {
  Node& areaNode = area.node();
  const size_t points = area.arrayOfPoints.size();
  // Both limits are needed: 4 points over 3 children stops at k = 3, and children past the point
  // count are not touched.
  for (size_t k = 0; k < points && k < areaNode.childCount(); ++k) {
    Node& point = areaNode.child(static_cast<long long>(k));
    if (point.childCount() == 0) continue;
    if (Interactable* item = point.child(0).object().getComponent<Interactable>()) item->isAllowToDrag = allowToDrag;
  }
}

void LockWalk::childItems(PlacingObjectData& area, bool allowToDrag) {
  for (Node* child : area.node().children())
    if (Interactable* item = child->object().getComponent<Interactable>()) item->isAllowToDrag = allowToDrag;
}

void LockWalk::descendantItems(PlacingObjectData& area, bool allowToDrag) {
  for (Interactable* item : area.object().getComponentsInChildren<Interactable>(false)) item->isAllowToDrag = allowToDrag;
}

void LockWalk::areas(const std::vector<Ref<Collider>>& colliders, bool on, bool hide) {
  for (const Ref<Collider>& a : colliders) {
    a->setEnabled(on);
    // Without hide the object's active state is left as it was, for locking and unlocking alike.
    if (hide) a->object().setActive(on);
  }
}

}  // namespace playrooms
