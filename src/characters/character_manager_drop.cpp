// The character's drop: onto the nearest free point of an accepting area under its feet (a
// seat, the bed), else onto the floor it stands on or the floor below, else back where the
// drag began. Placed on a point it takes nothing into its hands until it next stands on the
// floor. The place is found by the one drop search; these are the character's hooks.
#include "characters/character_manager.h"
#include "items/drop_timings.h"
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
}  // namespace

DropRules CharacterManager::dropRules() {
  DropRules rules;
  rules.radius = kAreaRadius;
  // A seat or bed is tried even while its area is switched off, and the character always looks
  // below its feet.
  rules.onlySwitchedOnAreas = false;
  return rules;
}

void CharacterManager::InteractedWith() {
  settleOnFault([&] {
    object().layer = Layers::index("InteractableObject");
    isInCharacterBar = false;
    if (auto* body = object().getComponent<PlacingObjectData>()) body->setEnabled(true);

    // Holding something in a hand that drives its pose: no seat or bed, only the floor.
    if (!isAllowToChangeAnimation) {
      DetectNearestGround(true);
      return;
    }
    land(findDrop(*this, dropRules()));
  });
}

void CharacterManager::landOnGround(const DropPlan& plan) {
  Log::debug("Character " + object().path() + ": stands on " + plan.collider->object().path());
  node().setParent(plan.collider->node().parent());
  ChangeMySortingOrderAccordingToWorld();
  switchOwnAreas(true);
  settled();
}

void CharacterManager::fallToGround(const DropPlan& plan) {
  Log::debug("Character " + object().path() + ": floor " + plan.collider->object().name + " found below");
  node().setParent(plan.collider->node().parent());
  DetectNearestGround(false);
  switchOwnAreas(true);
}

void CharacterManager::goHome() { ResetMyCharacter(); }

void CharacterManager::placeOnWholeArea(const DropPlan& plan) {
  PlacingObjectData& area = *plan.area;
  node().setParent(&area.node());
  node().setLocalScale(originalScale);
  ChangeMySortingOrderAccordingToWorld();
  lastInteractedWithObject = Ref<SceneObject>(&area.object());
  if (!plan.fromRay) {
    settled();
    return;
  }
  Vec3 p = node().position();
  tweens()
      .move(node(), {p.x, plan.collider->node().position().y, 0}, DropTimes::kLowerOntoArea)
      .owner(this)
      .onComplete([this] { settled(); });
}

// The same from the overlap and the downward pass: a 0.25 s move onto the point.
void CharacterManager::placeOnPoint(const DropPlan& plan) {
  beginSettling();
  PlacingObjectData& area = *plan.area;
  Ref<Node> point = checkedAt(area.arrayOfPoints, plan.point, "arrayOfPoints");
  Ref<PlacingObjectData> areaRef(&area);

  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  node().setParent(point.get());
  ChildOfPAO = true;
  node().setLocalScale(originalScale);
  if (!area.SetMeAfterPlacing) ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  switchOwnAreas(false);
  if (area.ResetHandItemsOnPlace) letGoOfHandItems();

  tweens().move(node(), point->position(), DropTimes::kOntoPoint).owner(this).onComplete([this, areaRef, point] {
    PlacingObjectData& a = *areaRef;
    if (a.SetMeAfterPlacing) ChangeMySortingOrderAccordingToPlace(a.getSortingOrderToPlace(), "Default");
    settled();
    a.PlayObjectPlacedEvent(*point);
  });

  if (!area.clipToPlay.empty()) {
    if (AnimPlayer* player = animPlayer()) player->play(area.clipToPlay);
    else throw SetupError("the character has no AnimPlayer to play \"" + area.clipToPlay + "\"");
    MyClipOnDisable = area.clipToPlay;
  }
  lastInteractedWithObject = Ref<SceneObject>(&area.object());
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
    if (Collider* ground = groundAround(physics(), p, kGroundRadius)) {
      node().setParent(&ground->node());
      ChangeMySortingOrderAccordingToWorld();
      settled();
      return;
    }
    DetectNearestGround(false);
    return;
  }

  Collider* below = nearestGroundBelow(physics(), p);
  if (!below) {
    ResetMyCharacter();
    settled();
    return;
  }
  Ref<Node> nearest(&below->node());
  switchOwnAreas(true);
  tweens().moveY(node(), nearest->position().y, DropTimes::kFallToGround).owner(this).onComplete([this, nearest] {
    if (Node* g = nearest.get()) node().setParent(g);
    ChangeMySortingOrderAccordingToWorld();
    settled();
  });
}

}  // namespace playrooms
