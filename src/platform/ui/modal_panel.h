// ModalPanel: marks a panel that asks for the player's whole attention while it shows: a consent
// question, the privacy page, the quit question, the settings popup, the parental gate, the
// rating prompt. It is open while its object is active in the hierarchy.
//
// While any panel is open, nothing of the platform's is drawn over the game: a banner ad steps
// aside until the last one has closed (the ads service asks modalPanelOpen()).
//
// The back key goes to the topmost open panel that has a back action (its `onBack` listeners,
// or code added to `backPressed`): that runs, and nothing else in the scene sees that press. A
// panel without one leaves the key to the scene's own behaviours (the menu closes its own
// panels).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/ui_button.h"

namespace playrooms {

class ModalPanel : public Component {
 public:
  std::vector<ButtonListener> onBack;  // run by the back key while this is the top panel
  Event<> backPressed;                 // code's back actions, after the listeners

  bool handlesBack() const { return !onBack.empty() || backPressed.size() > 0; }
  // What the back key does: the listeners in order, then backPressed.
  void back();

  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
