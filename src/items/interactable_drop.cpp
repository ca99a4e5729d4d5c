// Drop resolution: where a released item comes to rest. On an accepting area under it (nearest
// free point, or the whole area), else on ground touching or below it, else back where the scene
// began.
#include <cmath>

#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
constexpr float kOverlapRadius = 0.1f;
const Vec2 kDown{0, -3};
constexpr float kPointMoveSeconds = 0.25f;
constexpr float kAreaLowerSeconds = 0.5f;
constexpr float kGroundFallSeconds = 0.5f;

bool isGround(const Collider& c) { return c.object().tag == "Ground"; }

PlacingObjectData* enabledArea(const Collider& c) {
  PlacingObjectData* area = c.object().getComponent<PlacingObjectData>();
  return area && area->enabled() ? area : nullptr;
}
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

void Interactable::placeOnWholeArea(PlacingObjectData& area, bool fromRay) {
  node().setParent(&area.node());
  node().setLocalScale(originalScale);
  Ref<PlacingObjectData> areaRef(&area);
  if (!fromRay) {
    // Touching the area: it stays exactly where it was dropped. Its depth is set while it still
    // counts as on the floor, so it leaves the drag layer like any item at rest; only then is it
    // marked as on the area, which later restacks skip.
    rearmOwnAreas();
    ChangeMySortingOrderAccordingToWorld();
    ChildOfPAO = true;
    setPickUpLock(false);
    onPlaced(area);
  } else {
    // Lowered onto the area: no pick-up starts until it has arrived, as for a point placement,
    // so the move never fights a finger.
    rearmOwnAreas();
    Vec3 p = node().position();
    tweens()
        .move(node(), {p.x, area.node().position().y, 0}, kAreaLowerSeconds)
        .owner(this)
        .onComplete([this, areaRef] {
          ChangeMySortingOrderAccordingToWorld();
          ChildOfPAO = true;
          setPickUpLock(false);
          if (PlacingObjectData* a = areaRef.get()) onPlaced(*a);
        });
  }
  if (!animationToTrigger.empty()) playOwnAnimation(animationToTrigger);
  lastInteractedWithObject = Ref<SceneObject>(&area.object());
}

bool Interactable::placeOnPoint(PlacingObjectData& area, int index, bool fromRay) {
  setPickUpLock(true);
  int k = FindNearestAvailableChildPointInArea(index);
  if (k == -1) return false;  // stop stays set until a later step of this drop clears it
  Ref<Node> point = checkedAt(area.arrayOfPoints, k, "arrayOfPoints");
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
    setPickUpLock(false);
    onPlaced(a);
  };
  // Onto the point's own origin, not where the point was at the drop: a hand's hold clip starts
  // below and moves the point while the item arrives, and the item must end in the hand.
  tweens().moveLocal(node(), {0, 0, 0}, kPointMoveSeconds).owner(this).onComplete(arrived);

  if (area.isTouchedObjectReset) {
    if (fromRay) Log::info("Check 2");
    tweens().scale(node(), {0, 0, 0}, kPointMoveSeconds).owner(this).onComplete([this] { ResetMe(); });
    if (!fromRay) return true;  // it vanishes: no clip, and the area is not remembered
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
    // Nothing else would let the child pick up again in a room without lockers or curtains:
    // the item is at rest on its point, so the pick-up lock ends here.
    setPickUpLock(false);
    onPlaced(area);
  }
  lastInteractedWithObject = Ref<SceneObject>(&area.object());
  return true;
}

bool Interactable::tryArea(Collider& found, PlacingObjectData& area, bool fromRay) {
  // Every entry naming this very collider, in index order: a whole-area placement or a point
  // placement ends the search; a full area lets it go on.
  for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
    if (arrayOfAreasToCollideWith[i].get() != &found) continue;
    if (area.arrayOfPoints.empty()) {
      placeOnWholeArea(area, fromRay);
      return true;
    }
    if (placeOnPoint(area, static_cast<int>(i), fromRay)) return true;
  }
  return false;
}

void Interactable::InteractedWith() {
  Vec3 p = node().position();
  Collider* ground = nullptr;

  // 1. Areas and ground touching the item.
  for (Collider* c : physics().overlapCircleAll({p.x, p.y}, kOverlapRadius)) {
    if (PlacingObjectData* area = enabledArea(*c)) {
      if (tryArea(*c, *area, false)) return;
    } else if (isGround(*c)) {
      ground = c;
    }
  }

  // 2. Nothing took it.
  if (!isCheckDownwards) {
    DetectNearestGround(false);
    return;
  }
  if (ground) {
    rearmOwnAreas();
    node().setParent(ground->node().parent());
    ChangeMySortingOrderAccordingToWorld();
    setPickUpLock(false);
    return;
  }

  // 3. Straight below: an accepting area farther down still wins over ground above it.
  for (const RayHit& hit : physics().rayCastAll({p.x, p.y}, kDown)) {
    Collider* c = hit.collider;
    if (PlacingObjectData* area = enabledArea(*c)) {
      if (tryArea(*c, *area, true)) return;
    } else if (isGround(*c)) {
      rearmOwnAreas();
      ground = c;
    }
  }
  if (ground) {
    node().setParent(ground->node().parent());
    DetectNearestGround(false);
  } else {
    ResetMe();
  }
}

void Interactable::DetectNearestGround(bool onGround) {
  Vec3 p = node().position();
  if (onGround) {
    for (Collider* c : physics().overlapCircleAll({p.x, p.y}, kOverlapRadius)) {
      if (!isGround(*c)) continue;
      ChangeMySortingOrderAccordingToWorld();
      setPickUpLock(false);
      return;
    }
    DetectNearestGround(false);
    return;
  }

  Node* nearest = nullptr;
  float best = 100;  // only ground nearer than this counts
  for (const RayHit& hit : physics().rayCastAll({p.x, p.y}, kDown)) {
    if (!isGround(*hit.collider)) continue;
    float d = Vec3::distance(p, hit.collider->node().position());
    if (d < best) {
      best = d;
      nearest = &hit.collider->node();
    }
  }
  if (!nearest) {
    // No floor below: rather than leave the item hanging with pick-up locked, put it back.
    ResetMe();
    return;
  }
  tweens().moveY(node(), nearest->position().y, kGroundFallSeconds).owner(this).onComplete([this] {
    setPickUpLock(false);
    ChangeMySortingOrderAccordingToWorld();
  });
}

}  // namespace playrooms
