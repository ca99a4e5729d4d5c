// CameraController: pans the orthographic camera sideways by dragging on the scene, within the
// background. Polls the primary pointer itself and claims the finger while it pans
// (touch_claims.h); `stop` is the view of the claims that hold panning off (an item held, a
// piece of furniture pressed).
#pragma once

#include "input/touch_claims.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace playrooms {

class World;

class CameraController : public Behaviour {
 public:
  struct Shared {
    Ref<CameraController> instance;  // the controller created last
  };
  static Shared& shared(World& world);
  // Another behaviour owns the touch: no pan starts or goes on.
  static bool stop(World& world);

  Ref<Camera> myCamera;
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  Vec3 TouchStartingPosition;
  Vec3 currentTouchPosition;
  Vec3 CameraStartingPostion;
  Ref<Node> bgTransform;
  bool onTouchMove = false;

  void SetCameraRelatedSettings();
  void OnSceneChange();
  void OnTouchBegin(Vec3 mousePosition);
  void OnTouchMoved();
  void OnTouchEnded();

  void awake() override;
  void start() override;
  void update() override;

 private:
  TouchClaim pan_;
  // The view's aspect the limits were worked out for: a banner that comes or goes changes it.
  float fittedAspect_ = 0;
};

}  // namespace playrooms
