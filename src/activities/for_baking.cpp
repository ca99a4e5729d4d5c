/*
 * Runs the oven as a small state machine, stepped once a frame. update() first settles readiness
 * from the dish and the door, then takes a press, which locks the door and sets startBaking, and
 * last moves the bake forward. The overlay's alpha is the only measure of progress, so changing it
 * from elsewhere changes the length of the bake. start() has to come first, as it fills
 * myCollider.
 */
#include "activities/for_baking.h"

#include <algorithm>
#include <cmath>

#include "furniture/locker_object.h"
#include "input/game_manager.h"
#include "input/sound_manager.h"
#include "items/own_channel.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace playrooms {

namespace {
constexpr float kBakePerSecond = 0.25f;  // 4 s from raw to baked
constexpr Color kHidden{1, 1, 1, 0};
constexpr float kBakingVolume = 0.5f;  // the sizzle sits under the room's other sounds
// The window's glow breathes between these alphas while the dish bakes, like a flame inside.
constexpr float kGlowLow = 0.6f;
constexpr float kGlowHigh = 0.95f;
constexpr float kGlowPerSecond = 1.5f;
}  // namespace

void ForBaking::start() {
  BoxCollider* box = object().getComponent<BoxCollider>();
  if (!box) throw SetupError("an oven needs a BoxCollider on its own object: its tap zone");
  myCollider = Ref<BoxCollider>(box);
  myCollider->setEnabled(false);
  Chicken->color = kHidden;
  showBake(0, false);
  if (bakingSound) bakingChannel_ = addLoopChannel(object(), kBakingVolume);
  // Starting from false lets the first update() pick up a dish that already stands in the shut
  // oven.
  hasChild = false;
  isTapped = false;
  startBaking = false;
}

void ForBaking::update() {
  World& world = object().world();
  followReadiness();

  const Input& input = world.input();
  if (input.pointerWentDown() && myCollider->enabled()) {
    Camera* camera = Camera::main(world);
    if (!camera) throw SetupError("the scene has no main camera to place the press on the oven with");
    Vec2 p = input.pointerPosition();
    Vec3 w = camera->screenToWorldPoint({p.x, p.y, 0});
    if (myCollider->bounds().contains2D({w.x, w.y})) {
      if (GameManager::Instance(world).ForUI) return;  // the popup or a cover is in front
      tap_.take(*this, input.pointerFinger(), ClaimHolds::both, "oven tap");
      isTapped = true;
      Log::debug("Oven " + object().path() + ": pressed, baking starts with the door locked");
      ovenDoor->setEnabled(false);  // the door stays shut while baking
      myCollider->setEnabled(false);
      startBaking = true;
      if (bakingChannel_) {
        bakingChannel_->clip = bakingSound;
        bakingChannel_->play();
      }
    }
  }
  if (input.pointerWentUp() && isTapped) {
    tap_.end();
    isTapped = false;
  }
  if (startBaking) bake(world.time().deltaTime);
}

void ForBaking::followReadiness() {
  const bool dishInside = OvenPlacingArea->childCount() > 0;
  const bool doorShut = ovenDoor->CurrentState() == lockerState::close;
  // The zone is switched only when readiness changes. Setting it every frame would turn it on
  // again during a bake, when the dish is inside and the door is shut.
  if (hasChild && (!dishInside || !doorShut)) {
    hasChild = false;
    myCollider->setEnabled(false);
  } else if (!hasChild && dishInside && doorShut) {
    hasChild = true;
    myCollider->setEnabled(true);
    isTapped = false;
  }
}

void ForBaking::bake(float dt) {
  SpriteView& overlay = *Chicken;
  if (overlay.color.a < 1) {
    // A frame of 0.02 s adds 0.005, so a bake takes about 200 of them. The frame that reaches 1
    // still returns below, and the next one finishes the bake.
    overlay.color = {1, 1, 1, overlay.color.a + kBakePerSecond * dt};
    showBake(overlay.color.a, true);
    return;
  }
  showBake(0, false);
  startBaking = false;
  ovenDoor->setEnabled(true);
  myCollider->setEnabled(true);
  if (OvenPlacingArea->childCount() > 0) {
    SpriteView* dish = OvenPlacingArea->child(0).object().getComponent<SpriteView>();
    if (!dish) throw SetupError(OvenPlacingArea->child(0).object().path() + " (the dish) has no SpriteView for its baked picture");
    dish->sprite = BakedChicken;
  }
  overlay.color = kHidden;
  stopAndClear(bakingChannel_);
  if (bakedSound) SoundManager::in(object().world()).PlayEffect(bakedSound);
  // With the door open, the next followReadiness() switches the tap zone off, so another bake
  // needs the door shut again.
  ovenDoor->setCurrentState(lockerState::open);
}

void ForBaking::showBake(float progress, bool baking) {
  if (SpriteView* light = ovenLight.get()) {
    const float t = object().world().time().time;
    // Maps the sine from -1..1 to 0..1, so the alpha swings between 0.6 and 0.95, one and a half
    // times a second.
    const float breath = 0.5f + 0.5f * std::sin(2 * kPi * kGlowPerSecond * t);
    light->color = {1, 1, 1, baking ? kGlowLow + (kGlowHigh - kGlowLow) * breath : 0};
  }
  // The last step can carry the alpha past 1; the cap keeps the dial from turning beyond a full
  // round. A quarter of the bake gives -90 degrees.
  if (Node* dial = timerDial.get()) dial->setLocalEulerAngles({0, 0, -360 * std::min(progress, 1.0f)});
}

}  // namespace playrooms
