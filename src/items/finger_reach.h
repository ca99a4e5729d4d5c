// Where a finger can reach in a room: every place the screen shows at some pan of the camera
// (the room's width between the camera's pan limits, the view's height). An item at rest is in
// reach when a fingertip's worth of its body lies inside that; one that came to rest out of it
// (sunk below the screen's bottom edge, past the room's end) is brought back to the nearest
// place on the floor where it is in reach.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace playrooms {

class Collider;
class Interactable;
class World;

namespace FingerReach {

// The part of the world a finger can reach; none without a main camera.
std::optional<Box> of(World& world);
// Whether a fingertip's worth of `body` (or all of it, when it is smaller) lies in `reach`.
bool touches(const Box& reach, const Box& body);

struct FloorPlace {
  Collider* ground = nullptr;  // the floor strip it stands on there
  Vec3 position;               // the item's position there
};
// The nearest place on a floor strip where `item` would be in reach; none when there is none.
std::optional<FloorPlace> nearestFloorInReach(Interactable& item, const Box& reach);

}  // namespace FingerReach

}  // namespace playrooms
