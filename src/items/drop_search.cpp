/*
 * Turns an item's position into a DropPlan and leaves carrying it out to the caller. findDrop asks
 * physics for the colliders around the item and, if the rules allow, along a ray downwards; areaOf
 * and tryArea judge a collider as an area, isGround as floor. An area that takes the item ends the
 * search at once, while ground is either returned or noted until the pass ends, as the GroundRule
 * says. The functions after findDrop answer separate ground questions and use none of its rules.
 */
#include "items/drop_search.h"

#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
const Vec2 kDown{0, -3};
constexpr float kFarthestGround = 100;  // ground farther than this does not count

PlacingObjectData* areaOf(const Collider& c, const DropRules& rules) {
  PlacingObjectData* area = c.object().getComponent<PlacingObjectData>();
  if (!area) return nullptr;
  // A switched-off area gives nullptr when only switched-on ones count, so findDrop goes on to
  // test the same collider as ground.
  return !rules.onlySwitchedOnAreas || area->enabled() ? area : nullptr;
}

// Every entry of the item's areas naming this very collider, in index order: the first that can
// take the item gives the plan; a full area gives none and the search goes on.
bool tryArea(Interactable& item, Collider& found, PlacingObjectData& area, bool fromRay, DropPlan& plan) {
  for (size_t i = 0; i < item.arrayOfAreasToCollideWith.size(); ++i) {
    // Matched by identity: an area whose collider the item does not list takes nothing. `plan` is
    // written only on success, so a failed try leaves the caller's plan as it was.
    if (item.arrayOfAreasToCollideWith[i].get() != &found) continue;
    int entry = static_cast<int>(i);
    if (area.arrayOfPoints.empty()) {
      plan = {DropPlan::Outcome::OnWholeArea, fromRay, &found, &area, entry, -1};
      return true;
    }
    int k = item.FindNearestAvailableChildPointInArea(entry);
    // With the collider listed at entries 1 and 4 and no free point through entry 1, entry 4 is
    // tried next.
    if (k == -1) continue;
    plan = {DropPlan::Outcome::OnPoint, fromRay, &found, &area, entry, k};
    return true;
  }
  return false;
}

DropPlan taken(Collider& c) { return {DropPlan::Outcome::Taken, false, &c, nullptr, -1, -1}; }

DropPlan groundPlan(DropPlan::Outcome outcome, bool fromRay, Collider* ground) {
  return {outcome, fromRay, ground, nullptr, -1, -1};
}
}  // namespace

bool isGround(const Collider& collider) { return collider.object().tag == "Ground"; }

DropPlan findDrop(Interactable& item, const DropRules& rules) {
  Physics& physics = item.object().world().system<Physics>();
  Vec3 p = item.node().position();
  DropPlan plan;

  // 1. Around the item.
  Collider* ground = nullptr;
  std::vector<Collider*> around = physics.overlapCircleAll({p.x, p.y}, rules.radius);
  for (size_t i = 0; i < around.size(); ++i) {
    Collider& c = *around[i];
    if (rules.target) {
      TargetAnswer answer = rules.target(c);
      if (answer == TargetAnswer::Takes) return taken(c);
      if (answer == TargetAnswer::Refuses) continue;
    }
    if (PlacingObjectData* area = areaOf(c, rules)) {
      if (tryArea(item, c, *area, false, plan)) return plan;
      // An area that could not take the item is passed over, even when it is tagged "Ground".
      continue;
    }
    if (!isGround(c) || rules.groundAround == GroundRule::None) continue;
    if (rules.groundAround == GroundRule::First) {
      // Only later colliders need asking, as the earlier ones have already answered. The test of
      // rules.target comes first because calling an empty std::function throws.
      for (size_t j = i + 1; rules.target && j < around.size(); ++j)
        if (rules.target(*around[j]) == TargetAnswer::Takes) return taken(*around[j]);
      return groundPlan(DropPlan::Outcome::OnGround, false, &c);
    }
    ground = &c;
  }

  // 2. Nothing around it took it.
  if (rules.below == BelowRule::Nothing) return plan;  // home
  if (rules.below == BelowRule::FallOnly) return groundPlan(DropPlan::Outcome::GroundBelow, false, nullptr);
  // Past this line `ground` is null, so whatever the ray pass returns at its end was met by the
  // ray.
  if (ground) return groundPlan(DropPlan::Outcome::OnGround, false, ground);

  // 3. Straight below: an accepting area farther down still wins over ground above it, unless
  // the first ground ends the search.
  for (const RayHit& hit : physics.rayCastAll({p.x, p.y}, kDown)) {
    Collider& c = *hit.collider;
    if (PlacingObjectData* area = areaOf(c, rules)) {
      if (tryArea(item, c, *area, true, plan)) return plan;
      continue;
    }
    if (!isGround(c) || rules.groundBelow == GroundRule::None) continue;
    if (rules.groundBelow == GroundRule::First) return groundPlan(DropPlan::Outcome::GroundBelow, true, &c);
    ground = &c;
  }
  if (ground) return groundPlan(DropPlan::Outcome::GroundBelow, true, ground);
  return plan;  // home
}

Collider* groundAround(Physics& physics, Vec3 p, float radius) {
  for (Collider* c : physics.overlapCircleAll({p.x, p.y}, radius))
    if (isGround(*c)) return c;
  return nullptr;
}

Collider* nearestGroundBelow(Physics& physics, Vec3 p) {
  Collider* nearest = nullptr;
  float best = kFarthestGround;
  for (const RayHit& hit : physics.rayCastAll({p.x, p.y}, kDown)) {
    if (!isGround(*hit.collider)) continue;
    // Measured to the strip's node, not to where the ray meets it: from (0, 0, 0) a node at (30,
    // -40, 0) counts as 50, and one exactly 100 away is left out.
    float d = Vec3::distance(p, hit.collider->node().position());
    if (d < best) {  // strictly nearer: the first of equal ones wins
      best = d;
      nearest = hit.collider;
    }
  }
  return nearest;
}

SceneObject* nearestGroundObject(World& world, Vec3 p) {
  SceneObject* nearest = nullptr;
  float best = 0;
  for (SceneObject* g : world.findAllWithTag("Ground")) {
    float d = Vec3::distance(p, g->node().position());
    // The null test lets the first object in at whatever distance; `best` means nothing before
    // that.
    if (!nearest || d < best) {
      best = d;
      nearest = g;
    }
  }
  return nearest;
}

}  // namespace playrooms
