// Every component type of the game, registered in one place. The app (and tests that build the
// whole game) call this once, before any scene loads.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerAllTypes(TypeRegistry& registry);
}  // namespace playrooms
