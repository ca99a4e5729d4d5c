// Tap-to-carry, for children whose hands cannot hold a drag: with the "TapToCarry" preference
// on, a tap on an item lifts it and leaves it lifted (shown, with every place it can go), and
// the next touch decides where it goes: onto the spot, area, hand or character it lands on
// there, or onto the bar, along a short arc; anywhere else it is put down where it is, as if
// let go there. Either way it ends in the very drop a lifted finger starts (letGo), so every
// behaviour that answers a drop answers this one the same way. A drag still carries as ever.
#include "input/game_manager.h"
#include "items/carry_taker.h"
#include "items/drop_timings.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/motion/sequence.h"
#include "platform/motion/tween.h"
#include "platform/prefs/prefs.h"

namespace playrooms {

namespace {
// Longest press that still counts as a tap.
constexpr double kTapSeconds = 0.35;
// How far above the higher end the arc rises, in world units.
constexpr float kArcRise = 0.8f;
}  // namespace

bool ItemMover::tapToCarryOn() { return Prefs::global().getInt(GameManager::kTapToCarryKey) == 1; }

bool ItemMover::wasTap(const Hold& h) const {
  return !h.wentFar && object().world().time().realtime - h.downTime <= kTapSeconds;
}

bool ItemMover::carriedByTaps(const SceneObject& item) const {
  for (const auto& h : holds_)
    if (h->tapCarried && h->item.get() == &item) return true;
  return false;
}

void ItemMover::keepLifted(Hold& h) {
  // The finger is free again; the carry holds the touch off by itself until the item is sent.
  h.tapCarried = true;
  h.finger = kNoFinger;
  const uint64_t id = h.id;
  h.claim.take(*this, kNoFinger, ClaimHolds::both, "tap carry", [this, id] { finishTapCarry(id); });
  startSequence(*this, whileCarriedByTaps(id));
}

Sequence ItemMover::whileCarriedByTaps(uint64_t holdId) {
  // Running until the carry is over, so the room is not at rest while the item waits in the air
  // with no finger down: the room memory saves a room only at rest, never with an item lifted.
  co_await waitUntil([this, holdId] { return holdById(holdId) == nullptr; });
}

void ItemMover::finishTapCarry(uint64_t id) {
  Hold* h = holdById(id);
  if (!h) return;
  // Leaving the room mid-arc: it lands where the tap sent it.
  if (h->onItsWay && !h->downOnLift && h->item) {
    object().world().system<TweenRunner>().kill(h->item->node());
    h->item->node().setPosition(h->arcTo);
  }
  putDown(id);
}

void ItemMover::putDown(uint64_t id) {
  Hold* h = holdById(id);
  Interactable* item = h && h->item ? h->item->getComponent<Interactable>() : nullptr;
  if (item && offerToTakers(*item)) return;
  letGo(id);
}

void ItemMover::deliver(Hold& h, int finger, Vec3 screen) {
  Interactable* item = h.item ? h.item->getComponent<Interactable>() : nullptr;
  if (!item) return;
  // The sending touch is owned until it lifts: it pans nothing and presses nothing.
  deliveringTouch_.take(*this, finger, ClaimHolds::panning, "tap send");
  Vec3 at = myCamera->screenToWorldPoint(screen);
  at.z = 0;

  // A tap on the item itself puts it down, as does a tap on nothing that takes it (below). The
  // put-down waits for the sending finger to lift, so that nothing under it (a door, a switch)
  // takes the same touch as a press of its own.
  if (bodyOf(*item).contains2D({at.x, at.y})) {
    h.downOnLift = true;
    return;
  }
  for (const Ref<Component>& t : shared().takers) {
    auto* taker = dynamic_cast<CarryTaker*>(t.get());
    if (taker && t->isActiveAndEnabled() && taker->takesAt(*item, at)) {
      sendAlongArc(h, at);
      return;
    }
  }
  DropPlan plan = item->planDrop({at, 1 / liftFactor()});
  switch (plan.outcome) {
    case DropPlan::Outcome::OnPoint:
      sendAlongArc(h, checkedAt(plan.area->arrayOfPoints, plan.point, "arrayOfPoints")->position());
      return;
    case DropPlan::Outcome::OnWholeArea:
    case DropPlan::Outcome::Taken: sendAlongArc(h, at); return;
    default: break;
  }
  h.downOnLift = true;
}

void ItemMover::sendAlongArc(Hold& h, Vec3 to) {
  Node& n = h.item->node();
  to.z = n.position().z;
  h.onItsWay = true;
  h.arcTo = to;
  const uint64_t id = h.id;
  const float half = DropTimes::kAlongArc / 2;
  const float peak = std::max(n.position().y, to.y) + kArcRise;
  TweenRunner& tweens = object().world().system<TweenRunner>();
  tweens.moveX(n, to.x, DropTimes::kAlongArc).ease(Ease::Linear).owner(this);
  // Up with out-quad and down with in-quad over equal halves: one parabola.
  tweens.moveY(n, peak, half).owner(this).onComplete([this, id, to, half] {
    Hold* held = holdById(id);
    if (!held || !held->item) return;
    object().world().system<TweenRunner>().moveY(held->item->node(), to.y, half).ease(Ease::InQuad).owner(this)
        .onComplete([this, id, to] {
          Hold* arrived = holdById(id);
          if (!arrived || !arrived->item) return;
          arrived->item->node().setPosition(to);
          putDown(id);
        });
  });
}

}  // namespace playrooms
