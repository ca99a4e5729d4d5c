/*
 * Ties the touch events of a held item to a turn, a particle effect and a looping sound. While
 * enabled it listens to the Interactable on its own object: touch-down runs StartEffect and
 * touch-end runs EndEffect. Both turn the item through turnTo, which keeps a single tween handle
 * for the two directions.
 */
#include "items/interactable_event_handler.h"

#include "input/sound_manager.h"
#include "items/interactable.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
constexpr float kTipSeconds = 0.5f;
constexpr float kReturnSeconds = 0.2f;
}  // namespace

Interactable* InteractableEventHandler::item() const { return object().getComponent<Interactable>(); }

// EndEffect turns back to this stored angle, not to the angle the item had when it was picked up.
void InteractableEventHandler::start() { initialAngle = node().eulerAngles().z; }

void InteractableEventHandler::onEnable() {
  // An add-on put on an object that is no item has nothing to listen to.
  Interactable* own = item();
  if (!own) throw SetupError("InteractableEventHandler needs an Interactable on the same object");
  own->OnTouchDown.add(this, &InteractableEventHandler::StartEffect);
  own->OnTouchEnded.add(this, &InteractableEventHandler::EndEffect);
}

void InteractableEventHandler::onDisable() {
  // Unlike onEnable, a missing Interactable is passed over here, so switching off does not throw.
  if (Interactable* own = item()) {
    own->OnTouchDown.remove(this, &InteractableEventHandler::StartEffect);
    own->OnTouchEnded.remove(this, &InteractableEventHandler::EndEffect);
  }
}

void InteractableEventHandler::turnTo(float angle, float seconds) {
  TweenRunner& runner = object().world().system<TweenRunner>();
  if (turn_.active()) runner.kill(turn_.id());
  turn_ = runner.rotate(node(), Vec3{0, 0, angle}, seconds).owner(this);
}

void InteractableEventHandler::StartEffect() {
  turnTo(rotationAngle, kTipSeconds);
  if (grainPS) grainPS->play();
  if (soundToPlay) SoundManager::in(object().world()).PlayLoop(soundToPlay);
}

void InteractableEventHandler::EndEffect() {
  turnTo(initialAngle, kReturnSeconds);
  if (grainPS) grainPS->stop();
  if (soundToPlay) SoundManager::in(object().world()).StopLoop();
}

}  // namespace playrooms
