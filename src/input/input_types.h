// Registers the input and game-state behaviours for scene files, and their switches for the dump.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerInputTypes(TypeRegistry& registry);
}  // namespace playrooms
