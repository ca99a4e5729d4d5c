// ItemMover: picks up the topmost draggable item under the finger, carries it (clamped to the
// scene's height, scaled by height for depth) and hands it to its drop 0.05 s after release.
//
// It owns the switches that tell every behaviour of the run that a drag or a placement is in
// progress, `selectedItem` and `stop`; they live in the world's game state
// (`ItemMover::shared(world)`), so they outlast a scene load and a new world starts clear.
#pragma once

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/ref.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class World;

class ItemMover : public Behaviour {
 public:
  struct Shared {
    Ref<ItemMover> instance;        // the item mover created last
    Ref<SceneObject> selectedItem;  // the item being dragged, or none
    Vec3 previousPosition;          // the held item's world position when it was picked up
    bool stop = false;              // no new pick-up: a drag or a placement is in progress
  };
  static Shared& shared(World& world);

  // Every item puts itself on this layer, so a room can pick items up without setting it.
  LayerMask interactableLayer = Layers::mask({"InteractableObject"});
  bool isScalingEffectUse = true;
  float TopYLimit = 0;
  float BottomYLimit = -2;
  float minScaling = 0.4f;
  float maxScaling = 1;
  Ref<Camera> myCamera;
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

 private:
  // The release sequence: the short wait lets a lifted finger settle before the drop.
  Sequence x();
  float heightScale(float worldY) const;
  Shared& shared() const;
};

}  // namespace playrooms
