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
//
// A room with a drop reach (ItemMover.dropReach, measured on the screen) forgives a child's aim:
// after a collider that takes the item by itself, and before step 1's areas, a free point of an
// accepting area that lies within the reach of the item's body takes it (the point
// nearest the item's position wins), and an area without points takes it when the body covers
// enough of it (or it covers enough of the body) to look "on" it. Without a spot that near the
// search goes on as above, so a drop over nothing still falls to the floor or goes home. The
// body is the kind's (Interactable::reachBody): a prop's whole body, a character's feet.
#pragma once

#include <functional>
#include <optional>
#include <vector>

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
  // How near the body a free spot takes the item, in world units; below 0: the room's reach
  // (ItemMover::dropReachInWorld), 0: none.
  float reach = -1;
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

// Where the search looks from: the item where it is, or imagined elsewhere (the glow while
// carrying, a tap that sends an item). Nothing is moved.
struct DropProbe {
  std::optional<Vec3> at;  // the item's position to search from; none: where it is
  float bodyScale = 1;     // the body as big as this times its size now (a lift undone)
};

DropPlan findDrop(Interactable& item, const DropRules& rules, const DropProbe& probe = {});

// Every place a drop could take the item, wherever it is let go: the free points and the areas
// without points of the areas it accepts, in the order the item lists them.
std::vector<DropPlan> everyDropPlace(Interactable& item, const DropRules& rules);

// The item's body: the box of its own collider, else of its drawings, else its position.
Box bodyOf(const Interactable& item);
// How much of the smaller of two boxes the other covers, 0 to 1 (x and y only).
float coverOf(const Box& a, const Box& b);
// Whether a collider takes part in the searches now: enabled, its object active, on a layer
// that queries see.
bool searchable(const Collider& collider);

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
