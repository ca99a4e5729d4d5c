#include "input/action_handler.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

void runCalls(Component& owner, const std::vector<TouchAction>& calls, const char* moment) {
  // Copied: a call may change the list, or destroy this object, while we walk it.
  const std::vector<TouchAction> pending = calls;
  World& world = owner.object().world();
  for (const TouchAction& call : pending) world.guarded(&owner, moment, [&] { invokeListener(call); });
}

}  // namespace playrooms
