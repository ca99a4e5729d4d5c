// Where the floor lies as a scene starts, for the set-up checks of items: every object tagged
// "Ground" with a Collider is floor, measured as awake will leave its box (a box fitted to its
// sprite is measured by the sprite). Inactive objects count: they may come on later.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace playrooms {

class World;
class SceneObject;

std::vector<Box> floorBoxes(const World& world);
// Objects tagged "Ground" without any Collider: nothing finds them.
std::vector<const SceneObject*> groundWithoutCollider(const World& world);
// Whether a released item at `point` finds floor under or below it: a floor box spans its x and
// reaches down to or below its y.
bool floorBelow(const std::vector<Box>& floors, Vec3 point);

}  // namespace playrooms
