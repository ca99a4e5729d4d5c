// PopBalloons: something to touch while the loading screen waits. Balloons float up across the
// view from below and sway a little; a finger that comes down on one pops it at once, with its
// sound and a burst, and a new one sets off from below. Every finger the input reports counts (one
// while the menu has switched multi-touch off), and a tap that finds no balloon does nothing. It
// changes nothing of the loading screen's own timing.
//
// Put it on an object of the loading scene with an AudioChannel (for the pop) and, optionally, a
// child ParticleEmitter `burst` that is moved to each pop and played.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"

namespace playrooms {

class AudioChannel;
class Camera;
class ParticleEmitter;
class SpriteView;

class PopBalloons : public Behaviour {
 public:
  std::vector<Sprite> balloonSprites;  // one is drawn at random for each balloon
  int count = 6;                       // balloons in the air at once
  float size = 1.6f;                   // world units across; the touch area is a little larger
  float riseSpeed = 1.3f;              // world units a second
  AudioClipRef popSound;
  Ref<ParticleEmitter> burst;
  int sortingOrder = 3;

  int popped() const { return popped_; }
  // Where each balloon is now (world units), for tests and tools.
  std::vector<Vec2> balloonPositions() const;

  void start() override;
  void update() override;

 private:
  struct Balloon {
    Ref<SpriteView> view;
    float x = 0, y = 0, phase = 0;
  };
  void launch(Balloon& b, bool anywhere);
  bool popAt(Vec2 world);

  std::vector<Balloon> balloons_;
  Ref<AudioChannel> channel_;
  Ref<Camera> camera_;
  int popped_ = 0;
};

}  // namespace playrooms
