#include "characters/character_manager.h"

#include "characters/character_bar_controller.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
// A drag that began at or below this world height began on the character bar.
constexpr float kBarHeight = -5.14f;
constexpr int kVoicesDrawn = 3;
}  // namespace

void CharacterManager::awake() {
  // The local position is left out on purpose: a character put back by the plain item reset
  // goes to the origin of its first parent.
  originalScale = node().localScale();
  object().layer = Layers::index("InteractableObject");
}

void CharacterManager::onEnable() {
  if (isInCharacterBar || MyClipOnDisable.empty()) return;
  if (AnimPlayer* player = animPlayer()) player->play(MyClipOnDisable);
  Log::debug("Character " + object().path() + ": back in the room, plays \"" + MyClipOnDisable + "\"");
}

void CharacterManager::start() {
  Interactable::start();
  if (AutoGetParts) {
    // Hierarchy order, the root first; the last of a repeated name wins.
    std::vector<Node*> walk{&node()};
    for (size_t i = 0; i < walk.size(); ++i) {
      Node* n = walk[i];
      if (!n->object().activeInHierarchy()) continue;
      if (n->object().name == "PlacingObjectForLeftHand") arrayOfHands[0] = Ref<Node>(n);
      if (n->object().name == "PlacingObjectForRightHand") arrayOfHands[1] = Ref<Node>(n);
      walk.insert(walk.begin() + static_cast<long>(i) + 1, n->children().begin(), n->children().end());
    }
  }
  GetActiveDressNumber();
  GetActiveShoesNumber();
  if (isAlreadyOnGround) InteractedWith();
}

void CharacterManager::GetActiveDressNumber() {
  for (size_t i = 0; i < arrayOfDress.size(); ++i)
    if (arrayOfDress[i] && arrayOfDress[i]->activeSelf()) currentDressNumber = static_cast<int>(i);
}

void CharacterManager::GetActiveShoesNumber() {
  for (size_t i = 0; i < arrayOfShoes.size(); ++i)
    if (arrayOfShoes[i] && arrayOfShoes[i]->activeSelf()) currentShoesNumber = static_cast<int>(i);
}

void CharacterManager::showOnly(std::vector<Ref<SceneObject>>& garments, int index, const char* what) {
  // Checked before anything is hidden, so a bad number never leaves the character bare.
  SceneObject& chosen = *checkedAt(garments, index, what);
  for (Ref<SceneObject>& g : garments)
    if (g) g->setActive(false);
  chosen.setActive(true);
}

void CharacterManager::ChangeMyDressTo(int index) { showOnly(arrayOfDress, index, "arrayOfDress"); }

void CharacterManager::ChangeMyShoesTo(int index) { showOnly(arrayOfShoes, index, "arrayOfShoes"); }

AudioClipRef CharacterManager::pickUpSound() {
  // One of three voices; a character with fewer simply stays quiet for the missing ones
  // rather than stopping the pick-up halfway (the validator reports it).
  int r = Random::range(kVoicesDrawn);
  if (r >= static_cast<int>(CharacterVoices.size())) return {};
  return CharacterVoices[static_cast<size_t>(r)];
}

void CharacterManager::onPickedUp() {
  // The item mover plays the idle clip next; the character resumes it if hidden and shown.
  std::vector<AnimPlayer*> players = object().getComponents<AnimPlayer>();
  AnimPlayer* player = players.empty() ? nullptr : players[0];
  if (player && !player->clips().empty() && player->clips()[0])
    SetMyAnimationName(player->clips()[0]->name);
  // A second player on the root wriggles the character once over whatever the first plays.
  if (players.size() > 1 && !players[1]->clips().empty() && players[1]->clips()[0])
    players[1]->playClip(players[1]->clips()[0]->name);
}

void CharacterManager::ResetMyCharacter() {
  Log::debug("Character " + object().path() + ": goes back where it was picked up");
  ItemMover::Shared& mover = ItemMover::shared(object().world());
  CharacterBarController* bar = CharacterBarController::shared(object().world()).instance.get();
  node().setRotation(originalRotation);
  // A bar without points cannot take the character: it goes back into the room instead.
  if (mover.previousPosition.y <= kBarHeight && bar && !bar->arrayOfStandingPoints.empty()) {
    int index = bar->FindTheNearestChild_WithoutParent(node());
    Node& point = *checkedAt(bar->arrayOfStandingPoints, index, "arrayOfStandingPoints");
    node().setParent(&point);
    node().setLocalPosition({0, 0, 0});
    isInCharacterBar = true;
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Character_Layer");
  } else {
    node().setParent(nullptr);
    node().setPosition(mover.previousPosition);
    if (!stopRecursion) {
      stopRecursion = true;
      // Cleared even if the re-drop hits a set-up fault, so a later reset may drop again.
      struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
      } clear{stopRecursion};
      InteractedWith();
    }
    stopRecursion = false;
  }
  if (bar) {
    float f = bar->CharacterScalingUpFactor;
    node().setLocalScale({f, f, 1});
  } else {
    Log::error("CharacterManager " + object().path() + ": the scene has no CharacterBarController");
  }
  settled();
}

void CharacterManager::handSorting(int orderNumber) {
  if (stopAnimationEvent) return;
  stopAnimationEvent = true;
  // Computed as the clips ask, and kept only as the latch: no sprite changes its order.
  (void)(orderNumber == 1 ? GetHighestSortingOrder() : GetLowesetSortingOrder());
}

void CharacterManager::ChangeLeftHandSorting(int orderNumber) { handSorting(orderNumber); }

void CharacterManager::ChangeRightHandSorting(int orderNumber) { handSorting(orderNumber); }

SceneObject* CharacterManager::heldItem(size_t hand) const {
  if (hand >= arrayOfHands.size() || !arrayOfHands[hand]) return nullptr;
  Node& h = *arrayOfHands[hand];
  if (h.childCount() == 0) return nullptr;
  Node& point = h.child(0);
  return point.childCount() > 0 ? &point.child(0).object() : nullptr;
}

void CharacterManager::switchOwnAreas(bool on) {
  Collider* pickUp = pickUpCollider();
  for (PlacingObjectData* area : object().getComponentsInChildren<PlacingObjectData>(false)) {
    // The area's own collider; before the area's first frame it is still the first on its object.
    Collider* c = area->myCollider2D ? area->myCollider2D.get() : area->object().getComponent<Collider>();
    if (c && c != pickUp) c->setEnabled(on);
  }
  if (pickUp) pickUp->setEnabled(true);
}

AnimPlayer* CharacterManager::animPlayer() const { return object().getComponent<AnimPlayer>(); }

}  // namespace playrooms
