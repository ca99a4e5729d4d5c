// ConcentAndPolicy: the ads consent question, with Accept and Decline and a privacy panel. It
// asks once: the answer is kept in "ConsentSet" (1 yes, 0 no) and the question never shows
// again. The ad manager is started after an answer and at every later start, but only once
// the privacy policy has been accepted ("PolicyOff" = 100).
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class ConcentAndPolicy : public Behaviour {
 public:
  Ref<SceneObject> consentPanel;
  Ref<SceneObject> privacyPanel;

  void Accept();
  void Decline();
  void ShowPrivacy();
  void PrivacyOkay();

  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void answer(int consent);
  void startAdsIfPolicyAccepted();
};

}  // namespace playrooms
