// The drop search: where a let-go item comes to rest. One search for every kind of item (props,
// characters, both kinds of clothes, threaded items), which returns a plan; each kind then
// carries the plan out with its own placement hooks (Interactable::land).
//
// The search, in order:
//   1. around the item (a circle of the kind's radius): a collider that takes the item by
//      itself (a character a garment dresses), an accepting area (its nearest free point, or
//      the whole area when it has no points; a full area lets the search go on), or ground;
//   2. then, if the kind looks below, straight down from the item: accepting areas and ground;
//   3. otherwise home.
// The kinds differ only in the rules below (radius, whether a switched-off area counts, which
// ground wins), never in the order of the steps.
#pragma once

#include <functional>

#include "platform/core/math.h"

namespace playrooms {

class Collider;
class Interactable;
class Node;
class Physics;
class PlacingObjectData;
class SceneObject;
class World;

struct DropPlan {
  enum class Outcome {
    OnPoint,      // `area`'s point `point` (entry `entry` of the item's areas)
    OnWholeArea,  // `area`, which has no points
    Taken,        // `collider` takes the item by itself (the kind decides what that means)
    OnGround,     // the ground `collider` touches the item: it stays where it is
    GroundBelow,  // falls to the ground below; `collider` is the ground found (none: not looked for)
    Home,         // nothing takes it: back where the scene began
  };
  Outcome outcome = Outcome::Home;
  bool fromRay = false;  // found straight below the item, not touching it
  Collider* collider = nullptr;
  PlacingObjectData* area = nullptr;
  int entry = -1;
  int point = -1;
};

// Which ground the search keeps when it meets several.
enum class GroundRule {
  None,   // ground is not looked for
  Last,   // noted and the search goes on; the last one met wins (areas met later still take it)
  First,  // the first ground met ends the pass
};

// What the search does after the pass around the item found nothing.
enum class BelowRule {
  Search,    // look straight down for areas and ground
  FallOnly,  // fall to the nearest ground below, whatever the pass around it noted
  Nothing,   // go home
};

// How a collider around the item answers a kind that can be taken by something other than an
// area (a garment by a character it dresses).
enum class TargetAnswer {
  NotATarget,  // an ordinary collider: the search looks at it as an area or ground
  Refuses,     // a target that will not take this item: passed over
  Takes,
};

struct DropRules {
  float radius = 0.1f;
  // A switched-off area takes nothing (and may count as ground); otherwise any area is tried.
  bool onlySwitchedOnAreas = true;
  GroundRule groundAround = GroundRule::Last;
  BelowRule below = BelowRule::Search;
  GroundRule groundBelow = GroundRule::Last;
  // Colliders around the item that take it by themselves; with GroundRule::First one that
  // takes it is preferred to ground met before it in the list: a garment let go over a
  // character's feet was aimed at the character, not at the floor.
  std::function<TargetAnswer(Collider&)> target;
};

DropPlan findDrop(Interactable& item, const DropRules& rules);

// Floor strips are the colliders of objects tagged "Ground".
bool isGround(const Collider& collider);
// The first ground listed touching a circle around `p`; nullptr when none.
Collider* groundAround(Physics& physics, Vec3 p, float radius);
// The ground whose node lies nearest `p` among those straight below it, closer than 100 units;
// nullptr when none.
Collider* nearestGroundBelow(Physics& physics, Vec3 p);
// The object tagged "Ground" nearest `p` anywhere in the room; nullptr when there is none.
SceneObject* nearestGroundObject(World& world, Vec3 p);

}  // namespace playrooms
