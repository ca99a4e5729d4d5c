/*
 * Steps a prop to its next look on each accepted press, and plays or toggles its sound.
 * onPointerDown claims the press, deals with the sound, then shows the look and advances
 * touchCount; onPointerUp ends the claim. toggleLoop keeps isPlaying in step with the channel, and
 * onEnable uses isPlaying and touchCount to restore sound and look when the object is switched
 * back on.
 */
#include "furniture/state_changer_object.h"

#include "furniture/furniture_input.h"
#include "input/game_manager.h"
#include "input/sound_manager.h"
#include "items/own_channel.h"
#include "platform/anim/anim_player.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
constexpr float kMadeChannelVolume = 0.3f;
}  // namespace

void StateChangerObject::start() {
  mySpriteView = Ref<SpriteView>(object().getComponent<SpriteView>());
  myAnimator = Ref<AnimPlayer>(object().getComponent<AnimPlayer>());
  myAudio = Ref<AudioChannel>(object().getComponent<AudioChannel>());
  if (!myAudio) {
    myAudio = addLoopChannel(object(), kMadeChannelVolume);
  }
}

void StateChangerObject::onEnable() {
  if (!isFirstTime) return;  // before the first tap the scene's own look stands
  AudioChannel& channel = *myAudio;
  if (isPlaying) {
    channel.clip = tappingSound;
    channel.play();
  } else {
    channel.stop();
  }
  // touchCount is one past the look on show: after a tap that showed look 1 it is 2, and look 1 is
  // put back.
  showLook(touchCount - 1);
}

void StateChangerObject::onPointerDown() {
  World& world = object().world();
  if (GameManager::sceneCovered(world)) return;
  claimPress(press_, *this, false);

  if (tappingSound && !isLopping) SoundManager::in(world).PlayEffect(tappingSound);
  else toggleLoop();

  // With three looks, a touchCount of 3 wraps to look 0 and then becomes 1.
  int k = touchCount;
  if (k >= lookCount()) k = 0;
  // With no looks at all the tap is only heard: the index stays where it is.
  if (showLook(k)) touchCount = k + 1;
  isFirstTime = true;
}

void StateChangerObject::onPointerUp() { press_.end(); }

void StateChangerObject::toggleLoop() {
  AudioChannel& channel = *myAudio;
  if (isPlaying) {
    channel.stop();
    isPlaying = false;
    if (isClock) {
      clock->setActive(false);
      mySpriteView->setEnabled(true);
    }
  } else {
    channel.clip = tappingSound;
    channel.play();
    isPlaying = true;
    Log::debug(object().path() + ": tapped, its loop sound starts");
    if (isClock) {
      clock->setActive(true);
      // Only the sprite view is disabled: the object itself must stay active, since it carries the
      // channel that plays the loop.
      mySpriteView->setEnabled(false);
    }
  }
}

int StateChangerObject::lookCount() const {
  return static_cast<int>(isSpriteBased ? arrayOfSpritesToChangeWith.size() : arrayOfAnimatioinClips.size());
}

bool StateChangerObject::showLook(int k) {
  if (lookCount() == 0) return false;
  if (isSpriteBased) {
    mySpriteView->sprite = checkedAt(arrayOfSpritesToChangeWith, k, "arrayOfSpritesToChangeWith");
  } else {
    const Clip& clip = checkedAt(arrayOfAnimatioinClips, k, "arrayOfAnimatioinClips");
    // A throw here leaves touchCount as it was, since onPointerDown stores the new value only
    // after showLook returns.
    if (!clip) throw SetupError("arrayOfAnimatioinClips[" + std::to_string(k) + "] is empty");
    myAnimator->play(clip->name);
  }
  return true;
}

}  // namespace playrooms
