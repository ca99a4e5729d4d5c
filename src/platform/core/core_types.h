// Registers the core's own component types (SpriteView, Camera) for scene files and the dump.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerCoreTypes(TypeRegistry& registry);
}  // namespace playrooms
