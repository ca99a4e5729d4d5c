#include "characters/eaten_in_hand.h"

#include "characters/aniamtor_stop.h"
#include "characters/character_manager.h"
#include "input/sound_manager.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"

namespace playrooms {

namespace {
constexpr float kSettleSeconds = 0.4f;  // the item glides into the hand first
constexpr float kBiteSeconds = 0.12f;   // each bite shrinks it this quickly
}  // namespace

Interactable& EatenInHand::item() const {
  Interactable* own = object().getComponent<Interactable>();
  if (!own) throw SetupError("food or a drink needs an Interactable on its own object");
  return *own;
}

CharacterManager* EatenInHand::eater() const {
  // Held in a hand means: on one of the hand area's points, not in the finger (a cupcake in a
  // basket that a hand carries is not in the hand).
  Node* point = node().parent();
  Node* hand = point ? point->parent() : nullptr;
  const PlacingObjectData* area = hand ? hand->object().getComponent<PlacingObjectData>() : nullptr;
  if (!area) return nullptr;
  bool onPoint = false;
  for (const Ref<Node>& p : area->arrayOfPoints) onPoint = onPoint || p.get() == point;
  if (!onPoint) return nullptr;
  if (ItemMover::shared(object().world()).selectedItem.get() == &object()) return nullptr;
  for (Node* n = hand->parent(); n; n = n->parent()) {
    if (auto* c = n->object().getComponent<CharacterManager>()) return c->isInCharacterBar ? nullptr : c;
  }
  return nullptr;
}

bool EatenInHand::ready() const {
  if (!isDrink) return true;
  const AniamtorStop* marker = object().getComponent<AniamtorStop>();
  return marker && marker->drink;
}

void EatenInHand::update() {
  if (eating_ || !item().ChildOfPAO) return;
  CharacterManager* who = eater();
  if (!who || !ready()) return;
  eating_ = true;
  startSequence(*this, meal(Ref<CharacterManager>(who)));
}

Sequence EatenInHand::meal(Ref<CharacterManager> who) {
  Interactable& food = item();
  World& world = object().world();
  co_await wait(kSettleSeconds);
  if (eater() != who.get()) {  // taken away before the first bite
    eating_ = false;
    co_return;
  }
  food.isAllowToDrag = false;
  whole_ = node().localScale();
  for (bitesTaken = 1; bitesTaken <= bites; ++bitesTaken) {
    if (biteSound) SoundManager::in(world).PlayEffect(biteSound);
    if (!isDrink) {
      const float left = 1.0f - static_cast<float>(bitesTaken) / static_cast<float>(bites);
      world.system<TweenRunner>().scale(node(), whole_ * left, kBiteSeconds).owner(this);
    }
    co_await wait(secondsBetweenBites);
    // Carried off with its eater (back to the bar, say), it was sent home on the way: the meal
    // ends there.
    if (eater() != who.get()) {
      bitesTaken = 0;
      eating_ = false;
      co_return;
    }
  }
  bitesTaken = 0;
  if (isDrink) {
    if (emptyLook) {
      SpriteView* look = object().getComponent<SpriteView>();
      if (!look) throw SetupError("a drink needs a SpriteView on its own object for its empty look");
      look->sprite = emptyLook;
    }
    if (auto* marker = object().getComponent<AniamtorStop>()) marker->setdrinkon();
    food.isAllowToDrag = true;
    eating_ = false;
    co_return;
  }
  co_await wait(secondsBeforeHome);
  eating_ = false;
  food.ResetMe();  // home, whole again (a tray's pastry goes back hidden, which ends this sequence)
  // Both hands empty now: the eater drops its arms.
  if (CharacterManager* c = who.get(); c && !c->heldItem(0) && !c->heldItem(1))
    if (auto* player = c->object().getComponent<AnimPlayer>()) player->play("Idle");
}

void EatenInHand::onDisable() {
  // Hidden mid-meal (its meal ends with its object): whole again, ready for the next time.
  if (eating_ && bitesTaken > 0 && !isDrink) node().setLocalScale(whole_);
  eating_ = false;
  bitesTaken = 0;
}

}  // namespace playrooms
