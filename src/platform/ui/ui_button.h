// UiButton: a click is a press and a release of the primary pointer on the same interactable
// button. The button is hit through its target image (the UiImage on its own object unless the
// designer names another), or by its rect when it has none; a hit on anything under the button
// counts as a hit on the button. While held it draws tinted darker; non-interactable it draws
// dimmed and swallows touches without clicking.
//
// On click, first the designer's listeners run in order (each an operation called by name on a
// component of a target object), then the C++ handlers of onClick. A failing listener is logged
// and the next one still runs.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace playrooms {

class UiImage;

// {"target": "/path", "component": "Type", "operation": "Name", "argument": optional}.
// component "SceneObject" with operation "SetActive" switches the target object itself.
struct ButtonListener {
  Ref<SceneObject> target;
  std::string component;
  std::string operation;
  OperationArg argument;
};

// Runs one listener; throws SetupError when its target or component is missing.
void invokeListener(const ButtonListener& listener);

class UiButton : public Component {
 public:
  bool interactable = true;
  Ref<UiImage> targetImage;  // empty: the UiImage on this object
  std::vector<ButtonListener> clickListeners;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  Event<> onClick;

  UiImage* image() const;
  // Held down by the pointer right now (and the pointer still over it).
  bool pressed() const;
  // The tint the target image draws with now.
  Color currentTint() const;
  // The designer's listeners, then onClick. Also callable by name ("Click").
  void click();
  void setInteractable(int on) { interactable = on != 0; }

  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};

template <>
struct FieldCodec<ButtonListener> {
  static const char* typeName() { return "button listener"; }
  static void read(ButtonListener& v, const json& j, FieldReadContext& ctx);
  static json write(const ButtonListener& v);
};

}  // namespace playrooms
