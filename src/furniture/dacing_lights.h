// DacingLights: a light that takes a random colour of its list every half second to second
// (fairy lights, a disco ball, fireflies). The colour is the tint of the object's own sprite.
//
// Enabling and the first frame each start a chain of changes, so at scene start two chains run
// side by side until the object is first deactivated, which ends them both.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class DacingLights : public Behaviour {
 public:
  std::vector<Color> ColorToChange;

  void onEnable() override;
  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void setRandomColour();
  void begin();
  Sequence Change();
};

}  // namespace playrooms
