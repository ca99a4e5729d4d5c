// MainScript: the scene's touch dispatcher. Turns the first touch into begin, moved and ended
// events, publishes the background's half height and the scene's base sorting order, and sets
// the platform's multi-touch switch. Its object also carries the camera controller and the item
// mover.
//
// Every other finger on the screen (a second child's) raises the finger events beside them,
// named by the finger's id: the item mover carries an item for each finger, and lockers,
// curtains and cell doors answer any finger, one at a time. Only the first touch raises the
// three events, so what hears those alone (the bar, exit doors) follows the first finger.
//
// The events, the half height and the current dispatcher are shared by every behaviour of the
// run: they live in the world's game state (`MainScript::shared(world)`), outlive a scene, and
// every subscriber adds itself when enabled and removes itself when disabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace playrooms {

class Input;
class World;

class MainScript : public Behaviour {
 public:
  // Event signatures, as subscribers implement them.
  using TouchBegin = void(Vec3 mousePosition);
  using TouchMoved = void();
  using TouchEnded = void();

  struct Shared {
    Ref<MainScript> instance;  // the dispatcher created last
    Event<Vec3> OnMouseDown;   // the first touch began outside the UI (screen pixels, z = 0)
    Event<> OnMouseMoved;      // the first touch moved this frame
    Event<> OnMouseEnded;      // the first touch lifted this frame
    // The same for every touch but the first, with its finger id; raised after the first
    // touch's event, in the order the fingers went down.
    Event<int, Vec3> OnFingerDown;  // began outside the UI (screen pixels, z = 0)
    Event<int> OnFingerMoved;
    Event<int> OnFingerEnded;       // lifted or taken away by the system
    float maxHeightFromCenter = 0;  // half the background's height, from the last dispatcher made
  };
  static Shared& shared(World& world);

  bool multiTouch = false;
  Ref<Node> bgTransform;
  int minimumSortingOrderForScene = 0;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void raiseOtherFingers(const Input& input, Shared& s);
};

}  // namespace playrooms
