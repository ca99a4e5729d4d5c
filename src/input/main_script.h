// MainScript: the scene's touch dispatcher. Turns the first touch into begin, moved and ended
// events, publishes the background's half height and the scene's base sorting order, and sets
// the platform's multi-touch switch. Its object also carries the camera controller and the item
// mover.
#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/core/component.h"

namespace playrooms {

class MainScript : public Behaviour {
 public:
  // Event signatures, as subscribers implement them.
  using TouchBegin = void(Vec3 mousePosition);
  using TouchMoved = void();
  using TouchEnded = void();

  static inline Ref<MainScript> instance;
  bool multiTouch = false;
  Ref<Node> bgTransform;
  static inline Event<Vec3> OnMouseDown;
  static inline Event<> OnMouseMoved;
  static inline Event<> OnMouseEnded;
  static inline float maxHeightFromCenter = 0;
  int minimumSortingOrderForScene = 0;

  void awake() override;
  void start() override;
  void update() override;

  static void resetStatics();
};

}  // namespace playrooms
