/*
 * Works a door made of two objects, one shown when shut and one when open, and leaves the room
 * through its button. Touches swap the two looks and show or hide the button with them. The
 * button's handler latches `stop`, sets what the loading screen needs and starts a sequence that
 * waits before loading the next scene.
 */
#include "furniture/door_scripts.h"

#include "furniture/furniture_input.h"
#include "input/game_manager.h"
#include "input/main_script.h"
#include "input/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"

namespace playrooms {

namespace {
constexpr float kLeaveWait = 2.0f;
constexpr int kLoadingSceneIndex = 2;  // what the loading screen opens next, as the door leaves

// Tests the sprite's whole bounding box, so a tap on a transparent corner counts as well.
bool looksHit(const Ref<SceneObject>& look, Vec2 point) {
  SpriteView* view = look->getComponent<SpriteView>();
  if (!view) throw SetupError(look->path() + " has no SpriteView to tap the door by");
  return view->worldBounds().contains2D(point);
}
}  // namespace

void DoorScripts::start() {
  nextButton->onClick.add(this, &DoorScripts::GoToNextScene);
  // `istart` is still false by default here, which keeps this first shutting silent.
  lockTheDoor();
}

void DoorScripts::onEnable() { MainScript::shared(object().world()).OnMouseDown.add(this, &DoorScripts::OnTouchBegin); }

void DoorScripts::onDisable() {
  MainScript::shared(object().world()).OnMouseDown.remove(this, &DoorScripts::OnTouchBegin);
}

void DoorScripts::OnTouchBegin(Vec3 mousePosition) {
  Vec2 point = touchWorldPoint(object().world(), mousePosition);
  // One branch per touch: a tap that opens the door is not tested again against the open look.
  if (closeDoor->activeSelf()) {
    if (looksHit(closeDoor, point)) openTheDoor();
  } else if (looksHit(openDoor, point)) {
    lockTheDoor();
  }
}

void DoorScripts::lockTheDoor() {
  if (istart) playFurnitureEffect(object().world(), closingSound);
  istart = true;
  closeDoor->setActive(true);
  openDoor->setActive(false);
  nextButton->object().setActive(false);
}

void DoorScripts::openTheDoor() {
  playFurnitureEffect(object().world(), openingSound);
  closeDoor->setActive(false);
  openDoor->setActive(true);
  nextButton->object().setActive(true);
}

void DoorScripts::GoToNextScene() {
  // Nothing here clears the latch, so further presses during the wait cannot start a second load.
  if (stop) return;
  stop = true;
  World& world = object().world();
  SoundManager& sounds = SoundManager::in(world);
  sounds.PlayEffect(sounds.buttonClick);
  GameManager::Instance(world).loading = kLoadingSceneIndex;
  startSequence(*this, goToNext());
}

Sequence DoorScripts::goToNext() {
  // The door still answers taps during this wait, but shutting it does not call off the load.
  co_await wait(kLeaveWait);
  Log::debug("DoorScripts at " + object().path() + ": through the door to \"" + nextSceneName + "\"");
  object().world().system<SceneManager>().loadSceneAsync(nextSceneName);
}

}  // namespace playrooms
