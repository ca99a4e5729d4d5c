/*
 * Handles three things per frame, in this order: a can arriving or leaving, a press on the tap,
 * and the size of the splash. Arrival and departure are found by comparing the spot's child count
 * with hasChild from the frame before. The level itself changes in WaterCan: this code sets
 * IsFilling, WaterCan clears it when full, and the splash logic reads it back to tell whether the
 * water is being caught.
 */
#include "activities/water_can_fill.h"

#include "activities/water_can.h"
#include "input/game_manager.h"
#include "input/sound_manager.h"
#include "platform/anim/anim_player.h"
#include "platform/core/input.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace playrooms {

namespace {
constexpr float kSplashRate = 0.1f;  // scale per second, growing and drying
constexpr Vec3 kStreamIntoCan{1, 1, 1};
constexpr Vec3 kStreamToGround{1, 2, 1};
}  // namespace

void WaterCanFill::start() {
  Camera* camera = Camera::main(object().world());
  if (!camera) throw SetupError("the scene has no main camera to place the tap's presses with");
  myCamera = Ref<Camera>(camera);
}

void WaterCanFill::update() {
  World& world = object().world();
  const float dt = world.time().deltaTime;
  const bool canUnder = CheckChildOf->childCount() > 0;
  // Acts on the change alone, so a can that has become full is not set filling again every frame.
  if (canUnder && !hasChild) {
    hasChild = true;
    stream().setLocalScale(kStreamIntoCan);
    if (isTurned) can().IsFilling = true;
  }
  if (!canUnder && hasChild) {
    hasChild = false;
    stream().setLocalScale(kStreamToGround);
    can().IsFilling = false;
  }

  const Input& input = world.input();
  if (input.pointerWentDown() && !GameManager::sceneCovered(world) && !input.isPointerOverUI()) {
    Vec2 p = input.pointerPosition();
    Vec3 w = myCamera->screenToWorldPoint({p.x, p.y, 0});
    BoxCollider* box = TapToPress->getComponent<BoxCollider>();
    if (!box) throw SetupError(TapToPress->path() + " has no BoxCollider to press");
    if (box->bounds().contains2D({w.x, w.y})) press();
  }

  Node& splash = GroundSplash->node();
  Vec3 s = splash.localScale();
  // The x scale decides for both axes. Growing from 0 to 1 takes 10 s at 0.1 per second, and it
  // stops at the first value above 1.
  if (isTurned && !can().IsFilling && s.x <= 1)
    splash.setLocalScale({s.x + kSplashRate * dt, s.y + kSplashRate * dt, 1});
  if (!isTurned && s.x > 0) splash.setLocalScale({s.x - kSplashRate * dt, s.y - kSplashRate * dt, 1});
}

void WaterCanFill::press() {
  SoundManager& sound = SoundManager::in(object().world());
  sound.PlayEffect(TapClick);
  if (isTurned) {
    isTurned = false;
    playOnTap(TapOff, "TapOff");
    can().IsFilling = false;
    sound.StopLoop();
  } else {
    isTurned = true;
    playOnTap(TapOn, "TapOn");
    // The can may already be on the spot, and then no arrival follows to start the filling. A full
    // can is marked as well; its own update() clears the flag again.
    can().IsFilling = CheckChildOf->childCount() > 0;
    sound.PlayLoop(WaterRunning);
  }
}

// The member WaterCan hides the class of the same name here, hence the qualified type.
playrooms::WaterCan& WaterCanFill::can() const {
  playrooms::WaterCan* c = WaterCan->getComponent<playrooms::WaterCan>();
  if (!c) throw SetupError(WaterCan->path() + " has no WaterCan behaviour");
  return *c;
}

Node& WaterCanFill::stream() const {
  Node& tap = TapToPress->node();
  if (tap.childCount() == 0) throw SetupError(TapToPress->path() + " has no child 0 for the stream of water");
  return tap.child(0);
}

void WaterCanFill::playOnTap(const Clip& clip, const char* field) const {
  // Tested before clip is dereferenced below; the field name in the message tells TapOn from
  // TapOff.
  if (!clip) throw SetupError(std::string("the tap's ") + field + " is empty");
  AnimPlayer* player = TapToPress->getComponent<AnimPlayer>();
  if (!player) throw SetupError(TapToPress->path() + " has no AnimPlayer for the tap's clips");
  player->play(clip->name);
}

}  // namespace playrooms
