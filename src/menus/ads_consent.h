// AdsConsent: the menu's one-time privacy-policy screen, on the screen's own object. Until its
// accept button has been pressed once ("PolicyOff" = 100, kept for good) it stays shown and
// holds ForPause and ForTutorial, so play and the back key wait. Accepting starts the ad
// manager; so does every later menu start. It never writes the ads consent answer: that is
// the consent question's alone.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class UiButton;

class AdsConsent : public Behaviour {
 public:
  Ref<UiButton> PolicyButton;

  void ButtonTapped();

  void start() override;
  void onDestroy() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
