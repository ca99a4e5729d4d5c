// Where a collider's shape stands in the world, computed from its node (inside physics only).
#pragma once

#include "platform/physics/collider.h"

namespace playrooms {

struct ColliderPose {
  Vec3 center;          // the offset point in world space
  Vec2 axis{1, 0};      // the shape's local x axis in the world (unit length)
  Vec2 scale{1, 1};     // the node's lossy scale (x, y)
  Vec2 halfExtents;     // box: scaled half size; circle: radius in both
  ColliderShape shape = ColliderShape::Box;
};

ColliderPose poseOf(const Collider& collider);
// Axis-aligned world box of a pose.
Box boundsOf(const ColliderPose& pose);

}  // namespace playrooms
