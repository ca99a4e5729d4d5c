// ForBaking: the oven. A dish placed inside with the door shut makes the oven ready; a press on
// the oven then locks the door and fades an overlay in over the dish for 4 s, after which the dish
// shows its baked picture and the door opens. While the press is held, panning and picking up
// stay stopped, even after baking has ended.
//
// The oven switches its tap zone off while it is not ready or is baking, and a switched-off zone
// takes no press. Its optional sounds: a loop while the dish bakes, on a channel of its own, and
// a one-shot when the dish is baked. Its optional looks show the bake from outside the shut
// door: a light in the oven's window that glows and flickers while it bakes, and a timer dial
// that turns once round over the bake and is back at rest with the ding.
#pragma once

#include "input/touch_claims.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"

namespace playrooms {

class AudioChannel;
class BoxCollider;
class LockerObject;
class Node;
class SpriteView;

class ForBaking : public Behaviour {
 public:
  Ref<Node> OvenPlacingArea;   // the point inside the oven; the dish becomes its child
  Sprite BakedChicken;         // the baked picture given to the dish
  bool hasChild = false;       // a dish stands in the shut oven: ready to bake
  Ref<LockerObject> ovenDoor;  // the oven door: shut while baking, opened at the end
  Ref<BoxCollider> myCollider;  // the tap zone: the BoxCollider on the oven, taken at start
  bool isTapped = false;       // a press on the oven is held
  bool startBaking = false;    // baking is in progress
  Ref<SpriteView> Chicken;     // the overlay that fades in over the dish; its alpha is the progress
  AudioClipRef bakingSound;    // loops while the dish bakes; none for silence
  AudioClipRef bakedSound;     // played once when the dish is baked; none for silence
  Ref<SpriteView> ovenLight;   // the window's glow: seen only while baking; none for no glow
  Ref<Node> timerDial;         // turns clockwise once round over the bake; none for no dial

  void start() override;
  void update() override;

 private:
  TouchClaim tap_;  // the press on the oven, until the finger lifts
  void followReadiness();
  void bake(float dt);
  // The glow and the dial at `progress` (0 to 1) of a bake; `baking` false puts both at rest.
  void showBake(float progress, bool baking);

  Ref<AudioChannel> bakingChannel_;  // made at start when there is a baking sound
};

}  // namespace playrooms
