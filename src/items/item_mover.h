// ItemMover: picks up the topmost draggable item under the finger, carries it (clamped to the
// scene's height, scaled by height for depth) and hands it to its drop 0.05 s after release.
// Owns the process-wide switches `selectedItem` and `stop`.
#pragma once

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/ref.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class ItemMover : public Behaviour {
 public:
  static inline Ref<ItemMover> instance;
  LayerMask interactableLayer = 0;
  bool isScalingEffectUse = true;
  float TopYLimit = 0;
  float BottomYLimit = -2;
  float minScaling = 0.4f;
  float maxScaling = 1;
  Ref<Camera> myCamera;
  static inline Ref<SceneObject> selectedItem;
  static inline Vec3 previousPosition;
  static inline bool stop = false;
  Vec3 offset;
  Vec3 curScreenPoint;
  Vec3 curPosition;
  float screenMaxHeight = 0;

  void OnTouchBegin(Vec3 mosPos);
  void OnTouchMoved();
  void OnTouchEnded();
  void ChangeMyScaleAccordingToWorld(Node& objectToScale);

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

  static void resetStatics();

 private:
  // The release sequence: the short wait lets a lifted finger settle before the drop.
  Sequence x();
  float heightScale(float worldY) const;
};

}  // namespace playrooms
