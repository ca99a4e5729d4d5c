#include "characters/aniamtor_stop.h"

#include "items/interactable.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace playrooms {

namespace {
// The machine's switcher, found by its registered name so that the held-item behaviours and the
// furniture stay apart.
Component* switcherOn(SceneObject& machine) {
  for (const auto& c : machine.components())
    if (!c->isDestroyed() && c->typeName() == "SwitcherObject") return c.get();
  return nullptr;
}
}  // namespace

void AniamtorStop::StopAnim() {
  SceneObject& machine = off.checked();
  Component* switcher = switcherOn(machine);
  if (!switcher) throw SetupError("off (" + machine.path() + ") has no SwitcherObject to switch off");
  callOperation(*switcher, "SetAnimOff");
  drink = true;
  Interactable* cup = object().getComponent<Interactable>();
  if (!cup) throw SetupError("the cup has no Interactable to free");
  cup->isAllowToDrag = true;
}

void AniamtorStop::setdrinkon() { drink = false; }

}  // namespace playrooms
