/*
 * Passes the stored calls to runCalls when the given name equals listName exactly.
 */
#include "input/call_list.h"

namespace playrooms {

void CallList::Run(const std::string& name) {
  if (name == listName) runCalls(*this, calls, "Run");
}

}  // namespace playrooms
