// CellDoorHandler: a cell whose barred gate slides open and shut along its local x axis in
// 0.5 s. Shut, the items on the cell's areas are locked and the red lamp is lit once the gate
// is home; open, the items are freed and the green lamp lit only once the gate has fully
// opened. Taps wait while the gate slides.
//
// Each tap is tested against the box of the current state only, so one tap runs one slide.
#pragma once

#include <vector>

#include "input/touch_claims.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

namespace playrooms {

class CellDoorHandler : public Behaviour {
 public:
  // The gate's local x when shut and when open, fixed by the cell's drawing.
  static constexpr float kShutX = 1.55f;
  static constexpr float kOpenX = -1.37f;

  Ref<Collider> OpenState;
  Ref<Collider> CloseState;
  std::vector<Ref<Collider>> AreaToEffect;
  Ref<SceneObject> Gate;
  Ref<SceneObject> GreenLight;
  Ref<SceneObject> Redight;
  bool isOpen = false;
  bool working = false;
  Ref<Camera> myCamera;
  AudioClipRef OpenSound;
  AudioClipRef CloseSound;
  bool isFirst = false;

  void OnTouchBegin(Vec3 mousePosition);
  void OnTouchEnded();
  void LockCell();
  void UnlockCell();
  // Opens the shut gate as a tap on it does (a key in its lock); false, and nothing changes, when
  // the gate is open already or still sliding.
  bool OpenGate();

  void start() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void slideGate(float localX, bool opening);
  TouchClaim claim_;
};

}  // namespace playrooms
