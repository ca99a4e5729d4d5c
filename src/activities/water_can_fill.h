// WaterCanFill: the tap corner of the garden. A press on the tap turns the water on and off (a
// click each time, the running-water loop while on); the can standing on the spot under the tap
// fills while the water runs, and water that runs with no can to fill (or into a full can) grows
// a splash on the ground, which dries again while the tap is off.
//
// The tap reads the pointer itself each frame. A press on a UI element above it, or while a
// full-screen UI covers the garden, is not for the tap.
#pragma once

#include "platform/anim/anim_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class WaterCan;

class WaterCanFill : public Behaviour {
 public:
  Ref<SceneObject> WaterCan;     // the can, with the WaterCan behaviour
  Ref<Node> CheckChildOf;        // the spot under the tap: the can stands there when it has a child
  bool hasChild = false;         // the spot had a child at the last frame
  Ref<SceneObject> TapToPress;   // the tap: a BoxCollider to press, an AnimPlayer, child 0 the stream
  Clip TapOn;                    // played on the tap, by name, when it is turned on
  Clip TapOff;                   // played on the tap, by name, when it is turned off
  Ref<SceneObject> GroundSplash;  // the splash on the ground; its scale grows and dries
  AudioClipRef TapClick;         // played on every press of the tap
  AudioClipRef WaterRunning;     // the loop while the tap is on
  Ref<Camera> myCamera;          // the main camera; taken at start
  bool isTurned = false;         // the tap is on

  void start() override;
  void update() override;

 private:
  playrooms::WaterCan& can() const;
  Node& stream() const;
  void press();
  void playOnTap(const Clip& clip, const char* field) const;
};

}  // namespace playrooms
