// ActionHandler: what an object does when the tap controller presses, holds and releases it.
// Each moment is a list of calls that a scene file binds by name, written like a button's click
// listeners: {"target": "/Drum", "component": "AudioChannel", "operation": "Play"}. The calls
// run in order; a failing one is logged and the next still runs.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_button.h"

namespace playrooms {

// One call of a touch action: an operation called by name on a component of a target object
// (component "SceneObject" with "SetActive" switches the target itself).
struct TouchAction : ButtonListener {};

// Runs `calls` in order for `owner`, each guarded: a failing call is logged with the owner and
// `moment`, and the next still runs.
void runCalls(Component& owner, const std::vector<TouchAction>& calls, const char* moment);

class ActionHandler : public Behaviour {
 public:
  bool isDragable = false;               // the drag calls run every frame the object is held
  std::vector<TouchAction> OnMouseDown;  // run when the object is pressed
  std::vector<TouchAction> OnMouseDrag;  // run every held frame, when isDragable is set
  std::vector<TouchAction> OnMouseUp;    // run when the finger lifts after pressing it

  void RunOnMouseDown() { runCalls(*this, OnMouseDown, "OnMouseDown"); }
  void RunOnMouseDrag() { runCalls(*this, OnMouseDrag, "OnMouseDrag"); }
  void RunOnMouseUp() { runCalls(*this, OnMouseUp, "OnMouseUp"); }

  bool wantsFrameCalls() const override { return false; }
};

template <>
struct FieldCodec<TouchAction> {
  static const char* typeName() { return "touch action"; }
  static void read(TouchAction& v, const json& j, FieldReadContext& ctx) { FieldCodec<ButtonListener>::read(v, j, ctx); }
  static json write(const TouchAction& v) { return FieldCodec<ButtonListener>::write(v); }
};

}  // namespace playrooms
