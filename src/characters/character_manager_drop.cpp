// The character's drop: onto the nearest free point of an accepting area under its feet (a
// seat, the bed), else onto the floor it stands on or the floor below, else back where the
// drag began. Placed on a point it takes nothing into its hands until it next stands on the
// floor.
#include "characters/character_manager.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
constexpr float kAreaRadius = 0.15f;
constexpr float kGroundRadius = 0.1f;
constexpr float kFarthestGround = 100;
const Vec2 kDown{0, -3};
constexpr float kPointMoveSeconds = 0.25f;
constexpr float kFallSeconds = 0.5f;

bool isGround(const Collider& c) { return c.object().tag == "Ground"; }
}  // namespace

void CharacterManager::InteractedWith() {
  object().layer = Layers::index("InteractableObject");
  isInCharacterBar = false;
  if (auto* body = object().getComponent<PlacingObjectData>()) body->setEnabled(true);

  // Holding something in a hand that drives its pose: no seat or bed, only the floor.
  if (!isAllowToChangeAnimation) {
    DetectNearestGround(true);
    return;
  }

  Vec3 p = node().position();
  Collider* ground = nullptr;
  for (Collider* c : physics().overlapCircleAll({p.x, p.y}, kAreaRadius)) {
    if (c->object().getComponent<PlacingObjectData>()) {
      if (tryCharacterArea(*c, false)) return;
    } else if (isGround(*c)) {
      ground = c;
    }
  }
  if (ground) {
    Log::info("OnGround");
    node().setParent(ground->node().parent());
    ChangeMySortingOrderAccordingToWorld();
    switchOwnAreas(true);
    setPickUpLock(false);
    return;
  }

  Collider* below = nullptr;
  for (const RayHit& hit : physics().rayCastAll({p.x, p.y}, kDown)) {
    Collider* c = hit.collider;
    if (c->object().getComponent<PlacingObjectData>()) {
      if (tryCharacterArea(*c, true)) return;
    } else if (isGround(*c)) {
      Log::info("detectedGround " + c->object().name);
      below = c;  // the farthest ground along the ray wins
    }
  }
  if (!below) {
    ResetMyCharacter();
    return;
  }
  node().setParent(below->node().parent());
  DetectNearestGround(false);
  switchOwnAreas(true);
}

bool CharacterManager::tryCharacterArea(Collider& found, bool fromRay) {
  PlacingObjectData& area = *found.object().getComponent<PlacingObjectData>();
  // The first entry naming this collider; a full area lets the search go on.
  for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
    if (arrayOfAreasToCollideWith[i].get() != &found) continue;
    if (area.arrayOfPoints.empty()) {
      placeOnWholeCharacterArea(area, found, fromRay);
      return true;
    }
    if (placeOnCharacterPoint(area, static_cast<int>(i))) return true;
  }
  return false;
}

void CharacterManager::placeOnWholeCharacterArea(PlacingObjectData& area, const Collider& found, bool fromRay) {
  node().setParent(&area.node());
  node().setLocalScale(originalScale);
  ChangeMySortingOrderAccordingToWorld();
  lastInteractedWithObject = Ref<SceneObject>(&area.object());
  if (!fromRay) {
    setPickUpLock(false);
    return;
  }
  Vec3 p = node().position();
  tweens()
      .move(node(), {p.x, found.node().position().y, 0}, kFallSeconds)
      .owner(this)
      .onComplete([this] { setPickUpLock(false); });
}

// The same from the overlap and the downward pass: a 0.25 s move onto the point.
bool CharacterManager::placeOnCharacterPoint(PlacingObjectData& area, int entry) {
  setPickUpLock(true);
  int k = FindNearestAvailableChildPointInArea(entry);
  if (k == -1) return false;  // stop stays set until a later step of this drop clears it
  Ref<Node> point = checkedAt(area.arrayOfPoints, k, "arrayOfPoints");
  Ref<PlacingObjectData> areaRef(&area);

  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  node().setParent(point.get());
  ChildOfPAO = true;
  node().setLocalScale(originalScale);
  if (!area.SetMeAfterPlacing) ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  switchOwnAreas(false);
  if (area.ResetHandItemsOnPlace) letGoOfHandItems();

  tweens().move(node(), point->position(), kPointMoveSeconds).owner(this).onComplete([this, areaRef, point] {
    PlacingObjectData& a = *areaRef;
    if (a.SetMeAfterPlacing) ChangeMySortingOrderAccordingToPlace(a.getSortingOrderToPlace(), "Default");
    setPickUpLock(false);
    a.PlayObjectPlacedEvent(*point);
  });

  if (!area.clipToPlay.empty()) {
    if (AnimPlayer* player = animPlayer()) player->play(area.clipToPlay);
    else throw SetupError("the character has no AnimPlayer to play \"" + area.clipToPlay + "\"");
    MyClipOnDisable = area.clipToPlay;
  }
  lastInteractedWithObject = Ref<SceneObject>(&area.object());
  return true;
}

void CharacterManager::letGoOfHandItems() {
  for (size_t hand = 0; hand < arrayOfHands.size(); ++hand) {
    SceneObject* held = heldItem(hand);
    if (!held) continue;
    held->node().setParent(nullptr);
    if (Interactable* item = held->getComponent<Interactable>()) {
      // It leaves the hand as if lifted out of it: the tune it played there stops.
      item->StopLoopSound();
      held->node().setLocalScale(item->originalScale);
      held->node().setRotation(item->originalRotation);
      item->InteractedWith();
    }
  }
}

void CharacterManager::DetectNearestGround(bool onGround) {
  Vec3 p = node().position();
  if (onGround) {
    for (Collider* c : physics().overlapCircleAll({p.x, p.y}, kGroundRadius)) {
      if (!isGround(*c)) continue;
      node().setParent(&c->node());
      ChangeMySortingOrderAccordingToWorld();
      setPickUpLock(false);
      return;
    }
    DetectNearestGround(false);
    return;
  }

  Ref<Node> nearest;
  float best = kFarthestGround;
  for (const RayHit& hit : physics().rayCastAll({p.x, p.y}, kDown)) {
    if (!isGround(*hit.collider)) continue;
    float d = Vec3::distance(p, hit.collider->node().position());
    if (d < best) {
      best = d;
      nearest = Ref<Node>(&hit.collider->node());
    }
  }
  if (!nearest) {
    ResetMyCharacter();
    setPickUpLock(false);
    return;
  }
  switchOwnAreas(true);
  tweens().moveY(node(), nearest->position().y, kFallSeconds).owner(this).onComplete([this, nearest] {
    if (Node* g = nearest.get()) node().setParent(g);
    ChangeMySortingOrderAccordingToWorld();
    setPickUpLock(false);
  });
}

}  // namespace playrooms
