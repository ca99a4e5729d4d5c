/*
 * Implements the parts of Component that need the full owner, world and type definitions.
 */
#include "platform/core/component.h"

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace playrooms {

Node& Component::node() const { return owner_->node(); }

const std::string& Component::typeName() const {
  static const std::string unknown = "Component";
  return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool enabled) {
  // With an owner the World makes the change; without one only the flag is set.
  if (owner_) owner_->world().setEnabled(*this, enabled);
  else enabled_ = enabled;
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !isDestroyed(); }

// A component without an owner counts as destroyed.
bool Component::isDestroyed() const { return destroyed_ || !owner_ || owner_->isDestroyed(); }

}  // namespace playrooms
