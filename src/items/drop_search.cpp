#include "items/drop_search.h"

#include <algorithm>

#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/core/layers.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
const Vec2 kDown{0, -3};
constexpr float kFarthestGround = 100;  // ground farther than this does not count
// How much of an area without points (or of the item, if the area is the smaller) the item's
// body must cover to look "on" it.
constexpr float kOnEnough = 0.5f;

PlacingObjectData* areaOf(const Collider& c, const DropRules& rules) {
  PlacingObjectData* area = c.object().getComponent<PlacingObjectData>();
  if (!area) return nullptr;
  return !rules.onlySwitchedOnAreas || area->enabled() ? area : nullptr;
}

// Every entry of the item's areas naming this very collider, in index order: the first that can
// take the item gives the plan; a full area gives none and the search goes on.
bool tryArea(Interactable& item, Collider& found, PlacingObjectData& area, bool fromRay, Vec3 from, DropPlan& plan) {
  for (size_t i = 0; i < item.arrayOfAreasToCollideWith.size(); ++i) {
    if (item.arrayOfAreasToCollideWith[i].get() != &found) continue;
    int entry = static_cast<int>(i);
    if (area.arrayOfPoints.empty()) {
      plan = {DropPlan::Outcome::OnWholeArea, fromRay, &found, &area, entry, -1};
      return true;
    }
    int k = item.nearestFreePoint(entry, from);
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

float distanceTo(const Box& box, Vec3 p) {
  float dx = std::max(0.0f, std::abs(p.x - box.center.x) - box.extents.x);
  float dy = std::max(0.0f, std::abs(p.y - box.center.y) - box.extents.y);
  return std::sqrt(dx * dx + dy * dy);
}

// Calls f(collider, area, entry) for each entry of the item's areas that the searches see now.
template <class F>
void forEachAcceptingArea(Interactable& item, const DropRules& rules, F&& f) {
  for (size_t i = 0; i < item.arrayOfAreasToCollideWith.size(); ++i) {
    Collider* c = item.arrayOfAreasToCollideWith[i].get();
    if (!c || !searchable(*c)) continue;
    if (PlacingObjectData* area = areaOf(*c, rules)) f(*c, *area, static_cast<int>(i));
  }
}

// The forgiving step: the nearest free point within `reach` of the body, else the area without
// points that the body is most "on"; false when neither.
bool withinReach(Interactable& item, const DropRules& rules, Vec3 from, const Box& body, float reach, DropPlan& plan) {
  DropPlan spot, whole;
  float nearest = 0, mostOn = 0;
  forEachAcceptingArea(item, rules, [&](Collider& c, PlacingObjectData& area, int entry) {
    if (area.arrayOfPoints.empty()) {
      float on = coverOf(body, c.bounds());
      if (on >= kOnEnough && on > mostOn) {  // strictly more: the first listed of equal ones wins
        mostOn = on;
        whole = {DropPlan::Outcome::OnWholeArea, false, &c, &area, entry, -1};
      }
      return;
    }
    for (size_t k = 0; k < area.arrayOfPoints.size(); ++k) {
      Node* point = area.arrayOfPoints[k].get();
      if (!point || (point->childCount() > 0 && point != item.node().parent())) continue;  // its own is free
      Vec3 at = point->position();
      if (distanceTo(body, at) > reach) continue;
      float d = (at.xy() - from.xy()).length();  // on the screen: depth does not show
      if (!spot.area || d < nearest) {
        nearest = d;
        spot = {DropPlan::Outcome::OnPoint, false, &c, &area, entry, static_cast<int>(k)};
      }
    }
  });
  // A spot in reach beats any area taken as a whole.
  if (spot.area) plan = spot;
  else if (whole.area) plan = whole;
  else return false;
  return true;
}

float roomReach(World& world) {
  ItemMover* mover = ItemMover::shared(world).instance.get();
  return mover ? mover->dropReachInWorld() : 0;
}
}  // namespace

bool isGround(const Collider& collider) { return collider.object().tag == "Ground"; }

bool searchable(const Collider& collider) {
  return collider.isActiveAndEnabled() && (Layers::kDefaultQuery & (1u << collider.object().layer)) != 0;
}

Box bodyOf(const Interactable& item) {
  if (const Collider* own = item.object().getComponent<Collider>()) return own->bounds();
  bool any = false;
  Box body{item.node().position(), {}};
  for (SpriteView* view : item.spriteViews()) {
    if (!view->sprite || !view->object().activeInHierarchy()) continue;
    if (any) body.encapsulate(view->worldBounds());
    else body = view->worldBounds();
    any = true;
  }
  return body;
}

float coverOf(const Box& a, const Box& b) {
  float w = std::min(a.max().x, b.max().x) - std::max(a.min().x, b.min().x);
  float h = std::min(a.max().y, b.max().y) - std::max(a.min().y, b.min().y);
  if (w <= 0 || h <= 0) return 0;
  float smaller = std::min(a.size().x * a.size().y, b.size().x * b.size().y);
  return smaller > 0 ? std::min(1.0f, w * h / smaller) : 0;
}

DropPlan findDrop(Interactable& item, const DropRules& rules, const DropProbe& probe) {
  World& world = item.object().world();
  Physics& physics = world.system<Physics>();
  const Vec3 here = item.node().position();
  const Vec3 p = probe.at.value_or(here);
  DropPlan plan;

  // 1. Around the item.
  Collider* ground = nullptr;
  std::vector<Collider*> around = physics.overlapCircleAll({p.x, p.y}, rules.radius);

  // With a reach: what takes the item by itself comes first, then a spot near its body.
  const float reach = rules.reach >= 0 ? rules.reach : roomReach(world);
  if (reach > 0) {
    if (rules.target)
      for (Collider* c : around)
        if (rules.target(*c) == TargetAnswer::Takes) return taken(*c);
    Box body = item.reachBody();
    body.center = p + (body.center - here) * probe.bodyScale;
    body.extents = body.extents * probe.bodyScale;
    if (withinReach(item, rules, p, body, reach, plan)) return plan;
  }
  for (size_t i = 0; i < around.size(); ++i) {
    Collider& c = *around[i];
    if (rules.target) {
      TargetAnswer answer = rules.target(c);
      if (answer == TargetAnswer::Takes) return taken(c);
      if (answer == TargetAnswer::Refuses) continue;
    }
    if (PlacingObjectData* area = areaOf(c, rules)) {
      if (tryArea(item, c, *area, false, p, plan)) return plan;
      continue;
    }
    if (!isGround(c) || rules.groundAround == GroundRule::None) continue;
    if (rules.groundAround == GroundRule::First) {
      for (size_t j = i + 1; rules.target && j < around.size(); ++j)
        if (rules.target(*around[j]) == TargetAnswer::Takes) return taken(*around[j]);
      return groundPlan(DropPlan::Outcome::OnGround, false, &c);
    }
    ground = &c;
  }

  // 2. Nothing around it took it.
  if (rules.below == BelowRule::Nothing) return plan;  // home
  if (rules.below == BelowRule::FallOnly) return groundPlan(DropPlan::Outcome::GroundBelow, false, nullptr);
  if (ground) return groundPlan(DropPlan::Outcome::OnGround, false, ground);

  // 3. Straight below: an accepting area farther down still wins over ground above it, unless
  // the first ground ends the search.
  for (const RayHit& hit : physics.rayCastAll({p.x, p.y}, kDown)) {
    Collider& c = *hit.collider;
    if (PlacingObjectData* area = areaOf(c, rules)) {
      if (tryArea(item, c, *area, true, p, plan)) return plan;
      continue;
    }
    if (!isGround(c) || rules.groundBelow == GroundRule::None) continue;
    if (rules.groundBelow == GroundRule::First) return groundPlan(DropPlan::Outcome::GroundBelow, true, &c);
    ground = &c;
  }
  if (ground) return groundPlan(DropPlan::Outcome::GroundBelow, true, ground);
  return plan;  // home
}

std::vector<DropPlan> everyDropPlace(Interactable& item, const DropRules& rules) {
  std::vector<DropPlan> places;
  forEachAcceptingArea(item, rules, [&](Collider& c, PlacingObjectData& area, int entry) {
    if (area.arrayOfPoints.empty()) places.push_back({DropPlan::Outcome::OnWholeArea, false, &c, &area, entry, -1});
    for (size_t k = 0; k < area.arrayOfPoints.size(); ++k) {
      Node* point = area.arrayOfPoints[k].get();
      if (point && point->childCount() == 0)
        places.push_back({DropPlan::Outcome::OnPoint, false, &c, &area, entry, static_cast<int>(k)});
    }
  });
  return places;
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
    if (!nearest || d < best) {
      best = d;
      nearest = g;
    }
  }
  return nearest;
}

}  // namespace playrooms
