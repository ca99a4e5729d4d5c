/*
 * Runs one bag's sowing as a coroutine followed by tweens. Letting go locks dragging and starts
 * the sequence, which waits, looks at the root object the bag now hangs under, and either unlocks
 * the bag or starts tipping it. Completion callbacks then carry control from the tipping to the
 * falling seeds, to the righting and to finish(), which updates the bed and unlocks the bag. On
 * the bed, release to finish takes 0.5 + 0.5 + 2 + 0.5 = 3.5 s.
 */
#include "activities/seed_bag.h"

#include <string>

#include "activities/mud_digging.h"
#include "items/interactable.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"

namespace playrooms {

namespace {
constexpr float kDropWait = 0.5f;
constexpr float kTipSeconds = 0.5f;
constexpr float kSeedsFall = 2.0f;  // the delay before the bag rights itself
constexpr Vec3 kTipped{0, 0, -95};
constexpr Vec3 kUpright{0, 0, 0};
constexpr Vec3 kOverHole{-0.646f, 0.49f, 0};
}  // namespace

void SeedBag::start() {
  Interactable* item = object().getComponent<Interactable>();
  if (!item) throw SetupError("a seed bag needs an Interactable on its own object");
  Bag = Ref<Interactable>(item);
  Bag->OnTouchEnded.add(this, &SeedBag::OnActionEnd);
}

void SeedBag::OnActionEnd() {
  Bag->isAllowToDrag = false;
  StartSeeding();
}

void SeedBag::StartSeeding() { startSequence(*this, seeding()); }

Sequence SeedBag::seeding() {
  co_await wait(kDropWait);
  // Landing is recognised by the hierarchy: a bag placed on the bed has the bed as its root.
  SceneObject& root = Bag->node().root().object();
  if (root.tag != "MudArea") {
    Bag->isAllowToDrag = true;
    co_return;
  }
  Mud = Ref<SceneObject>(&root);
  MudDigging* found = root.getComponent<MudDigging>();
  if (!found) throw SetupError(root.path() + " is tagged MudArea but has no MudDigging");
  found->isSeeded = true;
  // The callbacks below run after this coroutine has ended, so they capture a Ref by value instead
  // of the local pointer.
  Ref<MudDigging> bed(found);

  TweenRunner& runner = object().world().system<TweenRunner>();
  Node& bag = Bag->node();
  runner.rotate(bag, kTipped, kTipSeconds).owner(this);
  // Turn and move last equally long, so one completion callback on the move serves for both.
  runner.moveLocal(bag, kOverHole, kTipSeconds).owner(this).onComplete([this, &runner, bed] {
    seeds().play();
    // onStart comes after the delay, so the emitter runs for 2 s before it is stopped.
    runner.rotate(Bag->node(), kUpright, kTipSeconds)
        .owner(this)
        .delay(kSeedsFall)
        .onStart([this] { seeds().stop(); })
        .onComplete([this, bed] { finish(*bed); });
  });
}

void SeedBag::finish(MudDigging& bed) {
  if (numberOfBag >= 0 && static_cast<size_t>(numberOfBag) < bed.FlowerImage.size()) {
    SpriteView* flower = bed.Flower->getComponent<SpriteView>();
    if (!flower) Log::error(bed.Flower->path() + " has no SpriteView: the flower keeps no picture");
    else flower->sprite = bed.FlowerImage[static_cast<size_t>(numberOfBag)];
  } else {
    // The rest of the sowing still runs: a missing picture must not leave the bed unfinished.
    Log::error(object().path() + ": SeedBag.numberOfBag " + std::to_string(numberOfBag) + " is out of range of " +
               bed.object().path() + "'s FlowerImage (size " + std::to_string(bed.FlowerImage.size()) +
               "); the flower keeps its picture");
  }
  // The areas are swapped before InteractedWith(), so the bag is handed back with the seed area
  // already off and the bed takes the shovel next.
  bed.SeedArea->setEnabled(false);
  bed.AfterDigArea->setEnabled(true);
  Bag->isAllowToDrag = true;
  Bag->InteractedWith();
}

ParticleEmitter& SeedBag::seeds() const {
  Node& bag = Bag->node();
  if (bag.childCount() == 0) throw SetupError(Bag->object().path() + " has no child 0 for the falling seeds");
  ParticleEmitter* e = bag.child(0).object().getComponent<ParticleEmitter>();
  if (!e) throw SetupError(bag.child(0).object().path() + " (the seeds) has no ParticleEmitter");
  return *e;
}

}  // namespace playrooms
