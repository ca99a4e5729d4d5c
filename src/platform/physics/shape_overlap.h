// Exact overlap of two live shapes (boxes and circles at their world poses), inside physics only.
// Touching counts as overlapping, within the same 10 * b2_epsilon that b2TestOverlap allows, so
// the answers are Box2D's: separating axes for two boxes, the nearest point for a box and a
// circle. It costs a few multiplications where the distance solver iterates.
#pragma once

namespace playrooms {

struct PhysicsBody;

bool shapesOverlap(const PhysicsBody& a, const PhysicsBody& b);

}  // namespace playrooms
