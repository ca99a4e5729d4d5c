// SafeAreaDetection: watches the screen's safe area (a notch, rounded corners, a rotation) and
// raises OnSafeAreaChanged in the frame it sees a change.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/screen_rect.h"

namespace playrooms {

class World;

class SafeAreaDetection : public Behaviour {
 public:
  struct Shared {
    Event<ScreenRect> OnSafeAreaChanged;
  };
  static Event<ScreenRect>& OnSafeAreaChanged(World& world);

  void awake() override;
  void update() override;

 private:
  ScreenRect _safeArea;
};

}  // namespace playrooms
