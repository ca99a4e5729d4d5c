/*
 * Toggles a curtain by touch and keeps what lies behind it locked while it is closed. A tap in the
 * current state's box goes through `setCurrentState`, which records the state before running the
 * matching open or close steps. Closing locks at once, while opening schedules the unlock by name
 * so that a later close can cancel it. Both directions share `walk`, which handles the items first
 * and then their areas.
 */
#include "furniture/curtain_handler.h"

#include "furniture/furniture_input.h"
#include "furniture/lock_walk.h"
#include "input/game_manager.h"
#include "input/main_script.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/delayed_action.h"

namespace playrooms {

namespace {
constexpr float kUnlockDelay = 0.1f;
// The key of the pending unlock: adding and cancelling must use the same name to meet.
const char* const kUnlockName = "UnlockObjects";
}  // namespace

void CurtainHandler::start() {
  isfirst = false;
  LockObjects();
  // Both boxes are measured before a clip is played here. For a sprite 2 units wide at scale one
  // under an unscaled parent, placed at x scale 0.5, the open box is 1 unit wide and the closed
  // one 2.
  openStateBound = clothBounds();
  CurtainObject->node().setLocalScale({1, 1, 1});
  closeStateBound = clothBounds();
  AnimPlayer* player = object().getComponent<AnimPlayer>();
  if (!player) throw SetupError("a curtain needs an AnimPlayer on its own object");
  player->setEnabled(true);
  currentState = curtainState::close;
  CloseTheLocker();
}

void CurtainHandler::onEnable() {
  // A curtain that does not work independently takes no touches and moves only when its methods
  // are called. The flag must keep its value while enabled, because `onDisable` reads it again to
  // decide what to remove.
  if (!isWorkingIndependently) return;
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.add(this, &CurtainHandler::OnTouchBegin);
  touches.OnMouseEnded.add(this, &CurtainHandler::OnTouchEnded);
}

void CurtainHandler::onDisable() {
  World& world = object().world();
  if (isWorkingIndependently) {
    MainScript::Shared& touches = MainScript::shared(world);
    touches.OnMouseDown.remove(this, &CurtainHandler::OnTouchBegin);
    touches.OnMouseEnded.remove(this, &CurtainHandler::OnTouchEnded);
  }
  claim_.end();  // its touch-ended handler will not run now
}

// There is no check for an unchanged value: setting the same state again replays its clip and
// sound.
void CurtainHandler::setCurrentState(curtainState value) {
  currentState = value;
  if (value == curtainState::close) CloseTheLocker();
  else OpenTheLocker();
}

void CurtainHandler::OnTouchBegin(Vec3 mousePosition) {
  World& world = object().world();
  if (!furnitureMayTakeTouch(world)) return;
  Vec2 point = touchWorldPoint(world, mousePosition);
  // Read once before the toggle, so the box tested and the new state both follow from the same old
  // state.
  const bool open = currentState == curtainState::open;
  if (!(open ? openStateBound : closeStateBound).contains2D(point)) return;
  claimPress(claim_, *this, true);
  setCurrentState(open ? curtainState::close : curtainState::open);
}

void CurtainHandler::OnTouchEnded() {
  // Only this touch of ours ends: a dropped item still coming to rest keeps its own hold.
  claim_.end();
}

void CurtainHandler::OpenTheLocker() {
  World& world = object().world();
  playFurnitureEffect(world, openingSound);
  playOnCloth(OpenClip, "OpenClip");
  DelayedActionRunner& later = world.system<DelayedActionRunner>();
  // Dropping the earlier entry restarts the delay: opened at 0 s and again at 0.06 s, the items
  // come free at 0.16 s.
  later.cancel(*this, kUnlockName);
  later.add(*this, kUnlockName, kUnlockDelay, [this] { delayedUnlock(); });
}

void CurtainHandler::CloseTheLocker() {
  World& world = object().world();
  if (isfirst) playFurnitureEffect(world, closingSound);
  else isfirst = true;
  // An unlock still waiting from an open a moment ago must not free what is behind it now.
  world.system<DelayedActionRunner>().cancel(*this, kUnlockName);
  playOnCloth(CloseClip, "CloseClip");
  LockObjects();
}

void CurtainHandler::delayedUnlock() {
  // `OpenTheLocker` does not set the state itself, so calling it directly on a closed curtain
  // plays the clip but frees nothing.
  if (currentState == curtainState::open) UnlockObjects();
}

void CurtainHandler::LockObjects() { walk(false); }

void CurtainHandler::UnlockObjects() { walk(true); }

void CurtainHandler::walk(bool unlock) {
  for (const Ref<Collider>& a : arrayOfAreaUnderConsidration) {
    PlacingObjectData* area = a->object().getComponent<PlacingObjectData>();
    // A collider without placing data has no items to walk, yet it is still in the list passed to
    // `LockWalk::areas` below.
    if (!area) continue;
    if (!area->arrayOfPoints.empty()) LockWalk::pointItems(*area, unlock);
    else LockWalk::childItems(*area, unlock);
  }
  LockWalk::areas(arrayOfAreaUnderConsidration, unlock, isToHideAlsoWhenClosed);
}

// Gives the cloth's box in the world as it is now; `start` stores the results, and nothing here
// refreshes them if the curtain moves later.
Box CurtainHandler::clothBounds() const {
  SceneObject& cloth = CurtainObject.checked();
  if (isColliderBased) {
    Collider* c = cloth.getComponent<Collider>();
    if (!c) throw SetupError(cloth.path() + " has no Collider to measure the curtain's hit boxes by");
    return c->bounds();
  }
  SpriteView* view = cloth.getComponent<SpriteView>();
  if (!view) throw SetupError(cloth.path() + " has no SpriteView to measure the curtain's hit boxes by");
  return view->worldBounds();
}

void CurtainHandler::playOnCloth(const Clip& clip, const char* field) {
  if (!clip) throw SetupError(std::string("the curtain's ") + field + " is empty");
  AnimPlayer* player = CurtainObject->getComponent<AnimPlayer>();
  if (!player) throw SetupError(CurtainObject->path() + " has no AnimPlayer to play the curtain's clips");
  player->play(clip->name);
}

}  // namespace playrooms
