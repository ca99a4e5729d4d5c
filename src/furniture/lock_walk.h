// The walk by which lockers, curtains and cell doors lock or free what lies behind them: the
// items on an area's points, on its direct children, and (lockers only) anywhere below it.
//
// A child that carries no item, or a point slot the area's node has no child for, is skipped:
// a stray decoration under an area must never stop a door half-way through its step.
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"

namespace playrooms {

class PlacingObjectData;

struct LockWalk {
  // Sets isAllowToDrag of the item on the first child of each of the area's first N children,
  // N being the number of its points (the point nodes are the area's children, in order).
  static void pointItems(PlacingObjectData& area, bool allowToDrag);
  // Sets isAllowToDrag of the item on each direct child of the area's node.
  static void childItems(PlacingObjectData& area, bool allowToDrag);
  // Sets isAllowToDrag of every item on the area's object and its active descendants.
  static void descendantItems(PlacingObjectData& area, bool allowToDrag);
  // Enables or disables each collider and, when `hide`, shows or hides its object.
  static void areas(const std::vector<Ref<Collider>>& colliders, bool on, bool hide);
};

}  // namespace playrooms
