// ShovalCollision: on the shovel. When the child lets go of the shovel and it has landed on the
// flower bed, it plays the opening dig (the first visit) or the closing dig (the next), moving the
// blade in and out of the soil, switching the bed's looks and its areas, and then hands the
// shovel back to the drop resolution. A shovel let go elsewhere is draggable again after 0.5 s.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class Interactable;
class MudDigging;
class SpriteView;

class ShovalCollision : public Behaviour {
 public:
  Ref<Interactable> Shoval;  // the shovel item; its first child draws the soil on the blade
  Ref<SceneObject> Mud;      // the bed of the current dig; set when a dig starts

  // The shovel was let go: it stays put until the dig (or the 0.5 s wait) is over.
  void OnActionEnd();
  // Starts the dig sequence: wait for the drop, then dig if the shovel is on the bed.
  void StartDigging();

  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Sequence digging();
  void openingDig(MudDigging& bed);
  void closingDig(MudDigging& bed);
  // The shovel's own drawing and the blade's (the shovel's child 0).
  SpriteView& shovelView() const;
  SpriteView& bladeView() const;
  void setBedLook(int child, bool shown) const;
  void finish();
};

}  // namespace playrooms
