// Drop resolution: where a released item comes to rest. The one drop search (drop_search.h)
// finds the place; these are a prop's placement hooks: on an accepting area under it (nearest
// free point, or the whole area), else on ground touching or below it, else back where the
// scene began. The kinds built on items replace the hooks they need.
#include "items/drop_timings.h"
#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
constexpr float kGroundRadius = 0.1f;

}  // namespace

int Interactable::FindNearestAvailableChildPointInArea(int Index) {
  Collider& areaCollider = *checkedAt(arrayOfAreasToCollideWith, Index, "arrayOfAreasToCollideWith");
  PlacingObjectData* area = areaCollider.object().getComponent<PlacingObjectData>();
  if (!area) throw SetupError("area collider " + areaCollider.object().path() + " has no PlacingObjectData");
  const auto& points = area->arrayOfPoints;
  if (points.empty()) throw SetupError("area " + area->object().path() + " has no points");

  Vec3 here = node().position();
  Node* parent = node().parent();
  auto value = [&](const Ref<Node>& pointRef) -> float {
    Node& point = *pointRef;
    if (point.childCount() == 0) return Vec3::distance(here, point.position());
    if (!parent) return 100;
    if (parent == &point) return -1;  // the item's own point beats every other
    return 0;
  };
  float best = value(points[0]);
  int result = best == 100 ? -1 : 0;
  for (size_t i = 1; i < points.size(); ++i) {
    float v = value(points[i]);
    if (v < best) {
      best = v;
      result = static_cast<int>(i);
    }
  }
  return result;
}

void Interactable::playAreaClip(PlacingObjectData& area) {
  if (area.clipToPlay.empty()) return;
  if (area.UseAnimattorOfParent) {
    area.MyParent->play(area.clipToPlay);
    area.ForOnceTimeCalling = false;
    if (auto* parentItem = area.MyParent->object().getComponent<Interactable>())
      parentItem->isAllowToChangeAnimation = false;
  } else {
    playOwnAnimation(area.clipToPlay);
  }
}

DropRules Interactable::dropRules() {
  DropRules rules;
  rules.below = isCheckDownwards ? BelowRule::Search : BelowRule::FallOnly;
  return rules;
}

void Interactable::InteractedWith() {
  settleOnFault([&] { land(findDrop(*this, dropRules())); });
}

void Interactable::land(const DropPlan& plan) {
  switch (plan.outcome) {
    case DropPlan::Outcome::OnPoint: placeOnPoint(plan); break;
    case DropPlan::Outcome::OnWholeArea: placeOnWholeArea(plan); break;
    case DropPlan::Outcome::Taken: takenBy(plan); break;
    case DropPlan::Outcome::OnGround: landOnGround(plan); break;
    case DropPlan::Outcome::GroundBelow: fallToGround(plan); break;
    case DropPlan::Outcome::Home: goHome(); break;
  }
}

void Interactable::placeOnWholeArea(const DropPlan& plan) {
  PlacingObjectData& area = *plan.area;
  node().setParent(&area.node());
  node().setLocalScale(originalScale);
  Ref<PlacingObjectData> areaRef(&area);
  rearmOwnAreas();
  if (!plan.fromRay) {
    // Touching the area: it stays exactly where it was dropped. Its depth is set while it still
    // counts as on the floor, so it leaves the drag layer like any item at rest; only then is it
    // marked as on the area, which later restacks skip.
    ChangeMySortingOrderAccordingToWorld();
    ChildOfPAO = true;
    settled();
    onPlaced(area);
  } else {
    // Lowered onto the area: no pick-up starts until it has arrived, as for a point placement,
    // so the move never fights a finger.
    Vec3 p = node().position();
    tweens()
        .move(node(), {p.x, area.node().position().y, 0}, DropTimes::kLowerOntoArea)
        .owner(this)
        .onComplete([this, areaRef] {
          ChangeMySortingOrderAccordingToWorld();
          ChildOfPAO = true;
          settled();
          if (PlacingObjectData* a = areaRef.get()) onPlaced(*a);
        });
  }
  if (!animationToTrigger.empty()) playOwnAnimation(animationToTrigger);
  lastInteractedWithObject = Ref<SceneObject>(&area.object());
}

void Interactable::placeOnPoint(const DropPlan& plan) {
  beginSettling();
  PlacingObjectData& area = *plan.area;
  const bool fromRay = plan.fromRay;
  Ref<Node> point = checkedAt(area.arrayOfPoints, plan.point, "arrayOfPoints");
  Node& pointNode = *point;
  Ref<PlacingObjectData> areaRef(&area);

  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  node().setParent(&pointNode);
  ChildOfPAO = true;
  node().setLocalScale(originalScale);
  node().setLocalRotation(originalRotation);
  if (!area.SetMeAfterPlacing) ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  rearmOwnAreas();

  auto arrived = [this, areaRef, point] {
    PlacingObjectData& a = *areaRef;
    if (a.SetMeAfterPlacing) ChangeMySortingOrderAccordingToPlace(a.getSortingOrderToPlace(), "Default");
    a.PlayObjectPlacedEvent(*point);
    settled();
    onPlaced(a);
  };
  // Onto the point's own origin, not where the point was at the drop: a hand's hold clip starts
  // below and moves the point while the item arrives, and the item must end in the hand.
  tweens().moveLocal(node(), {0, 0, 0}, DropTimes::kOntoPoint).owner(this).onComplete(arrived);

  if (area.isTouchedObjectReset) {
    if (fromRay) Log::debug("Drop: " + object().path() + " landed in " + area.object().path() + ", which sends it back where the room began");
    tweens().scale(node(), {0, 0, 0}, DropTimes::kVanish).owner(this).onComplete([this] { ResetMe(); });
    if (!fromRay) return;  // it vanishes: no clip, and the area is not remembered
  }

  if (!area.clipToPlay.empty()) {
    playAreaClip(area);
  } else if (!fromRay && !animationToTrigger.empty() && area.enabled() && isAllowToChangeAnimation) {
    // The area itself animates with the item on it: the item sits on the point at once and its
    // move is dropped, placed event included.
    tweens().pauseAll(node());
    node().setLocalPosition({0, 0, 0});
    AnimPlayer* areaPlayer = area.object().getComponent<AnimPlayer>();
    if (!areaPlayer) throw SetupError("area " + area.object().path() + " has no AnimPlayer");
    areaPlayer->play(animationToTrigger);
    if (auto* areaItem = area.object().getComponent<Interactable>()) areaItem->isAllowToChangeAnimation = false;
    // Nothing else would let the child pick up again: the item is at rest on its point.
    settled();
    onPlaced(area);
  }
  lastInteractedWithObject = Ref<SceneObject>(&area.object());
}

void Interactable::landOnGround(const DropPlan& plan) {
  rearmOwnAreas();
  node().setParent(plan.collider->node().parent());
  ChangeMySortingOrderAccordingToWorld();
  settled();
}

void Interactable::fallToGround(const DropPlan& plan) {
  rearmOwnAreas();
  if (plan.collider) node().setParent(plan.collider->node().parent());
  DetectNearestGround(false);
}

void Interactable::goHome() {
  if (resetting()) {
    putBackHome();
    settled();
    return;
  }
  ResetMe();
}

void Interactable::DetectNearestGround(bool onGround) {
  Vec3 p = node().position();
  if (onGround) {
    if (groundAround(physics(), p, kGroundRadius)) {
      ChangeMySortingOrderAccordingToWorld();
      settled();
      return;
    }
    DetectNearestGround(false);
    return;
  }
  Collider* ground = nearestGroundBelow(physics(), p);
  if (!ground) {
    // No floor below: rather than leave the item hanging, it goes home.
    goHome();
    return;
  }
  tweens().moveY(node(), ground->node().position().y, DropTimes::kFallToGround).owner(this).onComplete([this] {
    settled();
    ChangeMySortingOrderAccordingToWorld();
  });
}

}  // namespace playrooms
