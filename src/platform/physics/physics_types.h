// Registers the physics component types (BoxCollider, CircleCollider) for scene files.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerPhysicsTypes(TypeRegistry& registry);
}  // namespace playrooms
