// Registers the item behaviours for scene files, and their switches for the dump.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerItemTypes(TypeRegistry& registry);
}  // namespace playrooms
