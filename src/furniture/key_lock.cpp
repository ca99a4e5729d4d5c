#include "furniture/key_lock.h"

#include "furniture/cell_door_handler.h"
#include "input/sound_manager.h"
#include "items/item_mover.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace playrooms {

void KeyLock::onTriggerEnter(Collider& other) { tryKey(other); }

void KeyLock::onTriggerStay(Collider& other) { tryKey(other); }

void KeyLock::tryKey(Collider& other) {
  if (other.object().tag != keyTag) return;
  World& world = object().world();
  // Only a key in the child's hand turns: one lying near the gate opens nothing.
  if (ItemMover::shared(world).selectedItem.get() != &other.object()) return;
  CellDoorHandler& gate = *cell;
  if (!gate.OpenGate()) return;
  if (unlockSound) SoundManager::in(world).PlayEffect(unlockSound);
}

}  // namespace playrooms
