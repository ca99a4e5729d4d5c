#include "furniture/object_generator.h"

#include <algorithm>

#include "furniture/furniture_input.h"
#include "input/game_manager.h"
#include "input/sound_manager.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
Interactable& itemOf(SceneObject& o) {
  Interactable* item = o.getComponent<Interactable>();
  if (!item) throw SetupError(o.path() + " is handed out by a generator but is no item (Interactable)");
  return *item;
}
}  // namespace

void ObjectGenerator::start() {
  for (size_t i = 0; i < arrayOfObjectsHolding.size(); ++i) {
    SceneObject& o = *checkedAt(arrayOfObjectsHolding, static_cast<long long>(i), "arrayOfObjectsHolding");
    itemOf(o).isAllowToDrag = false;
  }
}

void ObjectGenerator::update() {
  if (!isObjectToHideAutoAtStart) return;
  const bool firstFrame = !hidden_;
  hidden_ = true;
  for (size_t i = 0; i < arrayOfObjectsHolding.size(); ++i) {
    SceneObject* o = arrayOfObjectsHolding[i].get();
    if (!o || !o->activeSelf()) continue;
    // In the first frame every item not yet handed out (a tap in this frame may have handed one
    // out); later, an item sent home by a reset, which lands back under the generator: it goes
    // back into the tray, hidden until it is handed out again.
    const bool notHandedOut = firstFrame && static_cast<int>(i) >= currentIndexToActive;
    if (notHandedOut || o->node().parent() == &node()) o->setActive(false);
  }
}

void ObjectGenerator::onPointerDown() {
  World& world = object().world();
  if (GameManager::Instance(world).ForUI || ItemMover::shared(world).selectedItem) return;
  claimPress(press_, *this, false);
  if (tappingSound) SoundManager::in(world).PlayEffect(tappingSound);

  int i = currentIndexToActive;
  if (i >= static_cast<int>(arrayOfObjectsHolding.size())) {
    if (!isGenerateInfinite) {
      handOutReturned();
      return;
    }
    i = 0;
    currentIndexToActive = 0;
    if (arrayOfObjectsHolding.empty()) return;  // nothing to hand out, ever
  }

  SceneObject& o = *checkedAt(arrayOfObjectsHolding, i, "arrayOfObjectsHolding");
  Interactable& item = itemOf(o);
  o.node().setParent(nullptr);
  o.setActive(true);
  item.isAllowToDrag = true;
  if (isObjectPickWhenClick) {
    putIntoFinger(item);
  } else {
    o.node().setPosition(instantiationPoint->position());
    item.InteractedWith();
  }
  currentIndexToActive = i + 1;
}

void ObjectGenerator::putIntoFinger(Interactable& item) {
  World& world = object().world();
  Camera* camera = Camera::main(world);
  if (!camera) throw SetupError("the scene has no main camera to place the new item under the finger");
  Vec2 screen = world.input().pointerPosition();
  Vec3 at = camera->screenToWorldPoint({screen.x, screen.y, 0});
  item.node().setPosition({at.x, at.y, 0});

  ItemMover::Shared& mover = ItemMover::shared(world);
  if (ItemMover* m = mover.instance.get()) m->OnTouchBegin({screen.x, screen.y, 0});
  else Log::warning(object().path() + ": no item mover in the scene to put the new item into the finger");
  // The mover may decline: a placement is still running, or another item ranks higher under
  // the finger. Left alone the new item would hang in the air for good, so it drops now.
  if (mover.selectedItem.get() != &item.object()) item.InteractedWith();
}

void ObjectGenerator::handOutReturned() {
  Node& own = node();
  if (own.childCount() < 2) return;
  SceneObject& o = own.child(1).object();
  Interactable& item = itemOf(o);
  o.setActive(true);
  o.node().setPosition(instantiationPoint->position());
  item.isAllowToDrag = true;
  o.node().setParent(nullptr);
  item.InteractedWith();
}

void ObjectGenerator::onPointerUp() { press_.end(); }

}  // namespace playrooms
