// Registers the input and game-state behaviours for scene files, and their switches for the dump.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerInputTypes(TypeRegistry& registry);
// Puts every process-wide switch of these classes back to its start value (between runs).
void resetInputStatics();
}  // namespace playrooms
