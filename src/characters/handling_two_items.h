// HandlingTwoItems: one of a pair of pieces that leave their holder together and go back to it
// together (a pair of maracas in a box). Before the first frame the piece remembers its holder
// and its place there and switches its collider off. Clip events or other wiring hand the
// piece out (`SetInHands`) and send it back (`BackToInitial`), which sends its brother back too
// and makes the holder draggable again.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

namespace playrooms {

class HandlingTwoItems : public Behaviour {
 public:
  bool isHanded = false;                // handed out: its collider is live
  Ref<HandlingTwoItems> MySecondBrother;  // the other piece of the pair

  void SetInHands();
  void BackToInitial();
  void CallFromBrother();
  // The sorting order of the piece's own SpriteView.
  int GetHighestSortingOrder() const;

  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  // Steps of the way back that each piece takes for itself: collider off, back under the
  // holder (keeping its place in the world), then a 0.8 s glide to its old spot.
  void detachFromHands();
  void glideHome();

  Ref<BoxCollider> myCollider;
  Vec3 initialPos;
  Ref<Node> initialParent;
};

}  // namespace playrooms
