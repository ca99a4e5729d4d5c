// TouchController: presses, holds and releases objects that carry an ActionHandler, apart from
// the item model. Each frame it reads the primary pointer: a press outside the UI finds the
// topmost drawn object under the finger and runs its press calls; while the finger stays down
// a draggable object's drag calls run every frame; the release runs the release calls.
//
// Sound behaviour where a plain reading would break: an object without an ActionHandler is
// pressed and released with no calls; a press and a release seen in the same frame run both,
// the release after the press; a held object destroyed meanwhile is simply let go.
#pragma once

#include "input/touch_claims.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace playrooms {

class World;

class TouchController : public Behaviour {
 public:
  struct Shared {
    Ref<TouchController> instance;  // the controller created last
    bool IsStop = false;            // suspends the controller; nothing in the game sets it
  };
  static Shared& shared(World& world);

  // What the primary pointer did this frame, as the frame step reads it.
  struct Pointer {
    bool wentDown = false;
    bool held = false;
    bool wentUp = false;
    Vec2 position;  // screen pixels
  };

  Ref<Camera> myCamera;
  Ref<SceneObject> SelectedItem;  // pressed and not yet released

  // The topmost object under `location` (world units, z ignored), or nullptr: the hit whose
  // hierarchy draws highest, or, when it holds other hits that are drawn above it and have
  // actions of their own, the highest of those, going down.
  SceneObject* gettingtheSelectedObject(Vec3 location) const;
  // The highest sorting order among the SpriteViews of the object's hierarchy (inactive ones
  // too), or -1 when it has none.
  static int GetHighestSortingOrder(const SceneObject& ObjectToCheck);
  // One frame of the controller for the given pointer.
  void step(const Pointer& pointer);

  void awake() override;
  void start() override;
  void update() override;

 private:
  void press(Vec2 screen);
  void release();

  TouchClaim press_;  // the finger on the pressed object, until it lifts
};

}  // namespace playrooms
