// AttacherObjects: a threaded item (a kite, a balloon, a peg on a washing line). Its thread runs
// from a fixed anchor in the scene to a point on the item and stretches wherever the child drags
// it. Let go, it lands on one of its own placing areas (the nearest free point, or where it was
// let go on an area without points) or slides back home; it never falls to the floor.
//
// Each enabling makes a new copy of the thread template and follows only that one; earlier
// copies stay with their last shape. The place is found by the one drop search; whichever way
// it comes to rest, its drop's hold on pick-ups ends then, so the child can pick up again.
#pragma once

#include "furniture/thread_renderer.h"
#include "items/interactable.h"
#include "platform/anim/line_view.h"
#include "platform/core/math.h"

namespace playrooms {

class AttacherObjects : public Interactable {
 public:
  Ref<Node> startingStaticPoint;  // the thread's fixed anchor
  Ref<Node> endingMovingPoint;    // where the thread ends on the item
  Ref<SceneObject> ThreadTemplate;
  LineMaterial threadMaterial;  // optional: an empty material keeps the template's
  Color threadColor;
  float threadWidth = 0.05f;
  Ref<ThreadRenderer> threadUsing;
  Ref<Node> endPoint;
  Vec3 initialPosition;  // the local position it slides back to

  void ResetAttacherObject();

  // ---- the drop search's rules and placement hooks ----
  // Only its own areas around it: no floor, nothing below.
  DropRules dropRules() override;
  void placeOnPoint(const DropPlan& plan) override;
  void placeOnWholeArea(const DropPlan& plan) override;
  void goHome() override { ResetAttacherObject(); }

  void onEnable() override;
  void start() override;
  void update() override;
  bool wantsFrameCalls() const override { return true; }
};

}  // namespace playrooms
