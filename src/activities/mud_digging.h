// MudDigging: the flower bed of the garden. It holds the bed's stage flags and the three placing
// areas whose colliders decide which tool may land on the bed next (dig, sow, close), and grows
// the flower while a pouring can is over a closed bed. The shovel and the seed bags move it from
// stage to stage; it has no set-up and no input of its own.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"
#include "platform/physics/collider.h"

namespace playrooms {

class MudDigging : public Behaviour {
 public:
  bool isDigged = false;  // the first dig has started; the next shovel drop closes the hole
  bool isSeeded = false;  // a seed bag has sown into the bed
  bool isReady = false;   // the hole has been closed: the flower may grow
  Ref<Collider> DigArea;       // the area the shovel lands on for the first dig
  Ref<Collider> SeedArea;      // the area a seed bag lands on
  Ref<Collider> AfterDigArea;  // the area the shovel lands on for the closing dig
  Ref<SceneObject> Flower;     // the flower: sprite chosen at sowing, scale grown by watering
  std::vector<Sprite> FlowerImage;  // one flower sprite per seed-bag number

  // One step of growth by the fixed physics step, while a pouring can is over the bed.
  void FlowerGrowing();

  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
