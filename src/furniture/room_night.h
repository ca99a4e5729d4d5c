// RoomNight: a room that turns to night when every one of its curtains is shut and its lamp is
// off: a blue dimming laid over the room fades in and the stars come out in the window. Opening
// a curtain or switching the lamp on brings the day back. Night falls and day breaks each with
// a sound; the room starts as its curtains and lamp make it, silently.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class CurtainHandler;
class SpriteView;
class SwitcherObject;

class RoomNight : public Behaviour {
 public:
  std::vector<Ref<CurtainHandler>> curtains;  // all shut, with the lamp off: night
  Ref<SwitcherObject> lamp;                   // the room's lamp; none: the curtains alone decide
  Ref<SpriteView> dimming;                    // laid over the room; its alpha fades to nightAlpha
  Ref<SceneObject> stars;                     // shown at night only
  float nightAlpha = 0.45f;                   // how dark the night is
  float fadeSeconds = 0.8f;                   // dusk and dawn each take this long
  AudioClipRef nightSound;                    // as night falls; none for silence
  AudioClipRef daySound;                      // as day breaks; none for silence
  bool isNight = false;                       // set by the game

  void start() override;
  void update() override;

 private:
  bool nightNow() const;
  void show(bool night);

  bool started_ = false;  // the first frame's state is taken silently
};

}  // namespace playrooms
