#include "platform/ui/modal_panel.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

void ModalPanel::back() {
  World& world = object().world();
  // A failing listener is logged and the next one still runs, as on a button.
  for (const ButtonListener& l : onBack) world.guarded(this, "onBack", [&] { invokeListener(l); });
  backPressed.raise();
}

void ModalPanel::onEnable() { object().world().system<UiSystem>().modalOpened(*this); }

void ModalPanel::onDisable() {
  if (UiSystem* ui = object().world().findSystem<UiSystem>()) ui->modalClosed(*this);
}

}  // namespace playrooms
