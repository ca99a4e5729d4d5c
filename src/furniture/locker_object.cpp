/*
 * Runs a door as a two-state machine and locks or frees the contents along with it. Taps that pass
 * the hit test, and other callers, go through setCurrentState, which hands over to OpenTheLocker
 * or CloseTheLocker. Closing locks the contents at once, while opening frees them only after the
 * swing or a short delay, and both end in walk. The stored state is what the late callbacks check,
 * so it has to be written before a transition starts.
 */
#include "furniture/locker_object.h"

#include "furniture/furniture_input.h"
#include "furniture/lock_walk.h"
#include "input/game_manager.h"
#include "input/main_script.h"
#include "items/placing_object_data.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/delayed_action.h"

namespace playrooms {

namespace {
constexpr float kSwingSeconds = 1.0f;
constexpr float kImageUnlockDelay = 0.1f;
const char* const kUnlockName = "UnlockObjects";
}  // namespace

void LockerObject::start() {
  // Makes the close at the end of start silent; that call sets the flag, so later closes are
  // heard.
  isfirst = false;
  defaultRotationY = node().eulerAngles().y;
  openStateBound.assign(OpenStateImage.size(), Box{});
  LockObjects();
  if (!isAngleBased) {
    // Measured once, while the open pictures have not yet been hidden by the CloseTheLocker call
    // below. The touch test uses these stored boxes from then on.
    for (size_t i = 0; i < OpenStateImage.size(); ++i) openStateBound[i] = boundsOf(OpenStateImage[i]);
    closeStateBound = boundsOf(CloseStateImage);
  }
  // Whatever state the scene gives the field, the locker begins closed.
  currentState = lockerState::close;
  CloseTheLocker();
}

void LockerObject::onEnable() {
  // Without this flag no tap is heard, and the door moves only when other code calls in.
  if (!isWorkingIndependently) return;
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.add(this, &LockerObject::OnTouchBegin);
  touches.OnMouseEnded.add(this, &LockerObject::OnTouchEnded);
}

void LockerObject::onDisable() {
  World& world = object().world();
  if (isWorkingIndependently) {
    MainScript::Shared& touches = MainScript::shared(world);
    touches.OnMouseDown.remove(this, &LockerObject::OnTouchBegin);
    touches.OnMouseEnded.remove(this, &LockerObject::OnTouchEnded);
  }
  // A window hides itself once open, often with the finger still down: its touch-ended handler
  // will not run, so the switches it set go back now.
  claim_.end();
}

void LockerObject::setCurrentState(lockerState value) {
  currentState = value;
  if (value == lockerState::close) CloseTheLocker();
  else OpenTheLocker();
}

void LockerObject::OnTouchBegin(Vec3 mousePosition) {
  World& world = object().world();
  if (!furnitureMayTakeTouch(world)) return;
  Vec2 point = touchWorldPoint(world, mousePosition);
  if (isAngleBased) {
    BoxCollider* box = object().getComponent<BoxCollider>();
    if (!box) throw SetupError("an angle-mode locker needs a BoxCollider on its own object");
    if (!box->bounds().contains2D(point)) return;
    claimPress(claim_, *this, false);
    // Only taps respect this flag. A direct setCurrentState call turns a moving door around.
    if (stop) return;  // the door is still swinging
    stop = true;
    setCurrentState(currentState == lockerState::open ? lockerState::close : lockerState::open);
    return;
  }
  if (currentState == lockerState::close) {
    if (!closeStateBound.contains2D(point)) return;
    claimPress(claim_, *this, true);
    setCurrentState(lockerState::open);
    // Leaving here keeps the touch that opened the door from also reaching the loop below, which
    // would close it again.
    return;
  }
  // Every open picture under the finger closes the door, as each one is a door of its own.
  for (const Box& bound : openStateBound) {
    if (!bound.contains2D(point)) continue;
    claimPress(claim_, *this, true);
    setCurrentState(lockerState::close);
  }
}

void LockerObject::OnTouchEnded() {
  // Only this touch of ours ends: a dropped item still coming to rest keeps its own hold.
  claim_.end();
}

void LockerObject::OpenTheLocker() {
  World& world = object().world();
  playFurnitureEffect(world, openingSound);
  if (isAngleBased) {
    swingTo(rotationAngleY, true);
  } else {
    CloseStateImage->setActive(false);
    for (const Ref<SceneObject>& image : OpenStateImage) image->setActive(true);
    DelayedActionRunner& later = world.system<DelayedActionRunner>();
    // Leaves one unlock waiting at most, and its delay restarts: opening again after 0.05 s frees
    // the contents 0.15 s after the first opening.
    later.cancel(*this, kUnlockName);
    later.add(*this, kUnlockName, kImageUnlockDelay, [this] { delayedUnlock(); });
  }
  if (windows) curtain->setActive(true);
}

void LockerObject::CloseTheLocker() {
  World& world = object().world();
  if (isfirst) playFurnitureEffect(world, closingSound);
  else isfirst = true;
  // An unlock still waiting from an open a moment ago must not free a closed locker.
  world.system<DelayedActionRunner>().cancel(*this, kUnlockName);
  // The contents are locked before the door starts to move, so nothing can be picked up through a
  // closing door.
  LockObjects();
  if (!isAngleBased) {
    for (const Ref<SceneObject>& image : OpenStateImage) image->setActive(false);
    CloseStateImage->setActive(true);
  } else {
    swingTo(defaultRotationY, false);
  }
}

void LockerObject::delayedUnlock() {
  if (currentState == lockerState::open) UnlockObjects();
}

void LockerObject::swingTo(float angleY, bool opening) {
  TweenRunner& tweens = object().world().system<TweenRunner>();
  // The newest transition owns the door: the swing it overtakes never completes.
  if (doorSwing_.active()) tweens.kill(doorSwing_.id());
  Vec3 e = node().eulerAngles();
  // Only the y angle changes. Since an overtaken swing never completes, `stop` is cleared by the
  // last one: a swing replaced after 0.4 s leaves taps blocked until 1.4 s.
  doorSwing_ = tweens.rotateLocal(node(), Vec3{e.x, angleY, e.z}, kSwingSeconds).owner(this).onComplete([this, opening] {
    stop = false;
    if (opening && currentState == lockerState::open) UnlockObjects();
  });
}

void LockerObject::LockObjects() { walk(false); }

void LockerObject::UnlockObjects() { walk(true); }

void LockerObject::walk(bool unlock) {
  for (const Ref<Collider>& a : arrayOfAreaUnderConsidration) {
    PlacingObjectData* area = a->object().getComponent<PlacingObjectData>();
    // An area without placing data has no items to walk, but its collider is still switched with
    // the others after the loop.
    if (!area) continue;
    // Items sit one level deeper when the area has points: on the children of the point nodes
    // instead of on the area itself.
    if (!area->arrayOfPoints.empty()) LockWalk::pointItems(*area, unlock);
    else LockWalk::childItems(*area, unlock);
    LockWalk::descendantItems(*area, unlock);
  }
  LockWalk::areas(arrayOfAreaUnderConsidration, unlock, isToHideAlsoWhenClosed);
  // Comes last because deactivating the object leads to onDisable, which drops the touch handlers
  // and ends the claim.
  if (unlock && ForWindows) object().setActive(false);
}

// A picture without the needed component throws during start, so a locker never runs with an
// unmeasured hit box.
Box LockerObject::boundsOf(const Ref<SceneObject>& image) const {
  SceneObject& o = image.checked();
  if (isColliderBased) {
    Collider* c = o.getComponent<Collider>();
    if (!c) throw SetupError(o.path() + " has no Collider to measure the locker's hit box by");
    return c->bounds();
  }
  SpriteView* view = o.getComponent<SpriteView>();
  if (!view) throw SetupError(o.path() + " has no SpriteView to measure the locker's hit box by");
  return view->worldBounds();
}

}  // namespace playrooms
