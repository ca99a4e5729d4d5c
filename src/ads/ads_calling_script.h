// AdsCallingScript: a small test panel that exercises every operation of the ad manager from
// buttons, and counts the rewarded ads' outcomes on two labels.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_text.h"

namespace playrooms {

class AdsCallingScript : public Behaviour {
 public:
  int success = 0;
  int fails = 0;
  Ref<UiText> successCount;
  Ref<UiText> failCOunt;

  void InitializeAds();
  void ShowIntersitial();
  void ShowBanner();
  void HideBanner();
  void ShowRewardedAd();
  void RewardSuccessfull();
  void RewardFailed();

  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
