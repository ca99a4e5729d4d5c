// ForSettingClothesInCenter: keeps whatever is put onto its object centred on it. Every frame,
// after the tweens have moved things, the object's first child is put back at its centre, so
// an item arriving on it is seen there at once instead of sliding in.
#pragma once

#include "platform/core/component.h"

namespace playrooms {

class ForSettingClothesInCenter : public Behaviour {
 public:
  void lateUpdate() override;
};

}  // namespace playrooms
