// The open bar's touches: a finger on an empty part of the strip scrolls it; a character
// carried over it by a touch that began on it makes the others step aside; a character let go
// over it is taken back onto the nearest free standing point.
#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "input/game_manager.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"

namespace playrooms {

namespace {
constexpr float kShiftSeconds = 0.25f;
// Makes a free point win over an occupied one as long as it is less than 100 away.
constexpr float kOccupied = 100;  // an occupied point counts as this far away
// Lets a point at the bar's own depth pass despite rounding, even when the bar's box has no
// thickness.
constexpr float kDepthSlack = 1e-4f;

Vec3 pointer(World& world) {
  Vec2 p = world.input().pointerPosition();
  return {p.x, p.y, 0};
}

// Gives nullptr when nothing is held, when the held object is not tagged "Character" or when it
// lacks a CharacterManager.
CharacterManager* draggedCharacter(World& world) {
  SceneObject* held = ItemMover::shared(world).selectedItem.get();
  if (!held || held->tag != "Character") return nullptr;
  return held->getComponent<CharacterManager>();
}
}  // namespace

bool CharacterBarController::insideBar(Vec3 p) const {
  Box b = myBarRenderer->worldBounds();
  return b.contains2D({p.x, p.y}) && std::abs(p.z - b.center.z) <= b.extents.z + kDepthSlack;
}

void CharacterBarController::OnTouchBegin(Vec3 mosPosition) {
  location = myCamera->screenToWorldPoint(mosPosition);
  location.z = 0;
  if (stop) return;
  if (!insideBar(location) || GameManager::sceneCovered(object().world())) return;
  drag_.take(*this, object().world().input().pointerFinger(), ClaimHolds::panning, "bar drag");
  TouchStartingPosition = pointer(object().world());
  PanelStartingPostion = node().localPosition();
  onTouchMove = true;
}

void CharacterBarController::OnTouchMoved() {
  if (stop || !onTouchMove) return;
  World& world = object().world();
  location = myCamera->screenToWorldPoint(pointer(world));
  location.z = 0;
  // While something is held the strip never scrolls: either the characters step aside or nothing
  // happens. The test uses the held object's position, not the finger's.
  if (SceneObject* held = ItemMover::shared(world).selectedItem.get()) {
    CharacterManager* character = draggedCharacter(world);
    if (!character || !insideBar(held->node().position())) return;
    int g = FindTheNearestChildPoint(held->node());
    int e = -1;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
      if (arrayOfStandingPoints[i] && arrayOfStandingPoints[i]->childCount() == 0) {
        e = static_cast<int>(i);
        break;
      }
    }
    if (e < 0) return;
    // Each step moves the earlier occupant of point k, so the free point travels from e to g.
    if (g < e) {
      // With e = 3 and g = 1, the occupant of 1 goes to 2, then the earlier occupant of 2 goes to
      // 3, which leaves 1 free. Point 2 briefly has two children; characterOn reads the first, so
      // the newcomer has to come second.
      for (int k = g; k < e; ++k)
        if (CharacterManager* c = characterOn(static_cast<size_t>(k))) shiftTo(*c, static_cast<size_t>(k + 1));
    } else if (g > e) {
      // The mirror case: with e = 0 and g = 2, the occupant of 2 goes to 1 and that of 1 goes to
      // 0, which leaves 2 free.
      for (int k = g; k > e; --k)
        if (CharacterManager* c = characterOn(static_cast<size_t>(k))) shiftTo(*c, static_cast<size_t>(k - 1));
    }
    return;
  }
  if (!insideBar(location)) return;
  currentTouchPosition = pointer(world);
  // Both points go through the same camera, so its own position cancels out and only the finger's
  // travel remains. With limits of -2 and 2, a strip that started at 0 stops at 2 after a drag of
  // 5.
  Vec3 d = myCamera->screenToWorldPoint(currentTouchPosition) - myCamera->screenToWorldPoint(TouchStartingPosition);
  Vec3 here = node().localPosition();
  node().setLocalPosition({clampf(PanelStartingPostion.x + d.x, minimum_CameraX, maximum_CameraX), here.y, here.z});
}

// The parent changes at once, so the next move event already sees the new occupancy; only the
// glide to local x 0 takes time.
void CharacterBarController::shiftTo(CharacterManager& character, size_t point) {
  Node& target = *checkedAt(arrayOfStandingPoints, static_cast<long long>(point), "arrayOfStandingPoints");
  character.node().setParent(&target);
  object().world().system<TweenRunner>().moveLocalX(character.node(), 0, kShiftSeconds).owner(this);
}

void CharacterBarController::OnTouchEnded() {
  onTouchMove = false;
  drag_.end();
  World& world = object().world();
  if (GameManager::sceneCovered(world)) return;
  CharacterManager* character = draggedCharacter(world);
  if (!character || !insideBar(character->node().position())) return;
  // With nowhere to stand the character is left to the item mover's drop, never held in the air.
  if (arrayOfStandingPoints.empty()) return;
  takeBack(*character);
}

void CharacterBarController::takeBack(CharacterManager& character) {
  World& world = object().world();
  int p = FindTheNearestChild_WithoutParent(character.node());
  // Hidden parts too (a sleeping face shown only while lying): a part left on the drag layer
  // would be drawn above everything the next time it shows.
  for (SpriteView* view : character.object().getComponentsInChildren<SpriteView>(true))
    view->sortingLayerName = "Character_Layer";
  Node& point = *checkedAt(arrayOfStandingPoints, p, "arrayOfStandingPoints");
  character.node().setParent(nullptr);
  character.node().setParent(&point);
  character.node().setLocalPosition({0, 0, 0});
  float f = CharacterScalingUpFactor;
  character.node().setLocalScale({f, f, 1});
  character.isInCharacterBar = true;
  if (AnimPlayer* player = character.object().getComponent<AnimPlayer>()) {
    const Clip& idle = checkedAt(player->clips(), 0, "clips");
    if (idle) player->play(idle->name);
  }
  character.StopLoopSound();
  for (size_t hand = 0; hand < character.arrayOfHands.size() && hand < 2; ++hand) {
    if (SceneObject* held = character.heldItem(hand)) {
      if (Interactable* item = held->getComponent<Interactable>()) {
        item->StopLoopSound();
        item->ResetMe();
      }
    }
    if (Ref<Node>& h = character.arrayOfHands[hand])
      if (Collider* box = h->object().getComponent<Collider>()) box->setEnabled(false);
  }
  if (auto* body = character.object().getComponent<PlacingObjectData>()) body->setEnabled(false);
  for (PlacingObjectData* area : character.object().getComponentsInChildren<PlacingObjectData>(false)) {
    for (Ref<Node>& areaPoint : area->arrayOfPoints) {
      if (!areaPoint || areaPoint->childCount() == 0) continue;
      if (Interactable* item = areaPoint->child(0).object().getComponent<Interactable>()) item->ResetMe();
    }
  }
  if (Collider* pickUp = character.pickUpCollider()) pickUp->setEnabled(true);
  // The character is on the bar: the item mover's hold ends here, without a drop.
  if (ItemMover* mover = ItemMover::shared(world).instance.get()) mover->handOver();
  else ItemMover::shared(world).selectedItem.reset();
}

// Counts occupied points too, because the result is the place to be cleared for the dragged
// character. On a tie the lower index wins. An empty list also gives 0, which OnTouchMoved never
// uses, as it finds no free point and returns.
int CharacterBarController::FindTheNearestChildPoint(Node& objectDragged) const {
  Vec3 here = objectDragged.position();
  int best = 0;
  float bestDistance = 0;
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    float d = Vec3::distance(here, arrayOfStandingPoints[i]->position());
    if (i == 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Used for the final placing, here and in CharacterManager::ResetMyCharacter. An occupied point 1
// away counts as 100, so a free one 3 away is chosen. If all are occupied they tie and 0 is
// returned; an empty list gives 0 as well, so both callers check for that first.
int CharacterBarController::FindTheNearestChild_WithoutParent(Node& objectDragged) const {
  Vec3 here = objectDragged.position();
  int best = 0;
  float bestDistance = 0;
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    Node& point = *arrayOfStandingPoints[i];
    float d = point.childCount() > 0 ? kOccupied : Vec3::distance(here, point.position());
    if (i == 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace playrooms
