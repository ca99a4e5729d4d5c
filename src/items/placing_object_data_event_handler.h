// PlacingObjectDataEventHandler: a spot (this object's first child) that makes a character play
// an instrument while a guitar or a baja lies on it, and sends it back to its idle pose after.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class SceneObject;

class PlacingObjectDataEventHandler : public Behaviour {
 public:
  Ref<SceneObject> character;
  void update() override;

 private:
  bool check = true;  // the idle pose has been asked for
};

}  // namespace playrooms
