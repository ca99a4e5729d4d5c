// Registers the characters, the character bar and the clothing items for scene files, with the
// set-up checks the validator runs on them.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerCharacterTypes(TypeRegistry& registry);
}  // namespace playrooms
