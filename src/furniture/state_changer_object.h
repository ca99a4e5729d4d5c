// StateChangerObject: a prop that steps through a fixed cycle of looks on every tap (a picture
// that changes, a toy that squeaks, a clock). The looks are sprites or animation states. The tap
// sound is a one-shot on the shared effect channel, or a loop on the prop's own channel that taps
// switch on and off; the clock variant shows its clock object while the loop plays.
//
// It hears the pointer on its own collider; the pan is held off from press to release.
#pragma once

#include <vector>

#include "input/touch_claims.h"
#include "platform/anim/anim_clip.h"
#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"

namespace playrooms {

class AnimPlayer;
class SpriteView;

class StateChangerObject : public Behaviour {
 public:
  bool isSpriteBased = false;
  std::vector<Sprite> arrayOfSpritesToChangeWith;
  Ref<SpriteView> mySpriteView;
  std::vector<Clip> arrayOfAnimatioinClips;
  Ref<AnimPlayer> myAnimator;
  AudioClipRef tappingSound;
  bool isLopping = false;
  bool isClock = false;
  Ref<SceneObject> clock;
  Ref<AudioChannel> myAudio;
  bool isPlaying = false;
  int touchCount = 0;  // the look the next tap shows
  bool isFirstTime = false;

  void start() override;
  void onEnable() override;
  void onPointerDown() override;
  void onPointerUp() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void toggleLoop();
  // Shows look `k` of the list in use; false when the list is empty.
  bool showLook(int k);
  int lookCount() const;
  TouchClaim press_;  // the finger that pressed it, until it lifts
};

}  // namespace playrooms
