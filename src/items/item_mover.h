// ItemMover: picks up the topmost draggable item under the finger, carries it (clamped to the
// scene's height, scaled by height for depth) and hands it to its drop 0.05 s after release.
//
// While it holds an item it claims the finger (touch_claims.h): no pan and no other pick-up
// until 0.05 s after the finger lifts; the item's drop then holds off pick-ups until it has
// come to rest. `selectedItem` lives in the world's game state (`ItemMover::shared(world)`);
// `stop` is a view of the claims. If the room is left while an item is held, the item is let
// go at once and lands in its own room.
#pragma once

#include "input/touch_claims.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/ref.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class Interactable;
class World;

class ItemMover : public Behaviour {
 public:
  struct Shared {
    Ref<ItemMover> instance;        // the item mover created last
    Ref<SceneObject> selectedItem;  // the item being dragged, or none
    Vec3 previousPosition;          // the held item's world position when it was picked up
  };
  static Shared& shared(World& world);
  // No new pick-up may start: an item is held or settling, or another behaviour holds the touch.
  static bool stop(World& world);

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

  // Holds `item` for `finger` as a pick-up does, claiming the finger: the hand-item tap pulls an
  // item out of a hand this way.
  void hold(Interactable& item, int finger);
  // The held item has been put somewhere by another behaviour (the character bar took a
  // character back): the hold ends without a drop.
  void handOver();

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  // The release sequence: the short wait lets a lifted finger settle before the drop.
  Sequence x();
  // The end of the release: the held item's drop, then the hold ends.
  void letGo();
  float heightScale(float worldY) const;
  Shared& shared() const;

  TouchClaim hold_;
};

}  // namespace playrooms
