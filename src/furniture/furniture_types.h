// Registers the furniture behaviours for scene files, the validator and the state dump.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerFurnitureTypes(TypeRegistry& registry);
}  // namespace playrooms
