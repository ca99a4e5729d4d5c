// CallList: a named list of calls that an animation event or a button runs by name. A clip's
// event reaches only the components of its own object; a CallList there passes it on to any
// object of the scene, written like a button's click listeners:
//   {"type": "CallList", "listName": "handOut",
//    "calls": [{"target": "/Box/Left", "component": "HandlingTwoItems", "operation": "SetInHands"}]}
// and the clip's event {"operation": "Run", "argument": "handOut"} runs it. Every CallList of the
// object hears the event; only those whose name matches run their calls.
#pragma once

#include <string>
#include <vector>

#include "input/action_handler.h"
#include "platform/core/component.h"

namespace playrooms {

class CallList : public Behaviour {
 public:
  std::string listName;           // the name an event's argument gives to run this list
  std::vector<TouchAction> calls;  // run in order; a failing one is logged and the next still runs

  // Runs the calls when `name` is this list's name.
  void Run(const std::string& name);

  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
