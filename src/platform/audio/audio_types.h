// Registers the audio component types for scene files, the validator and the dump.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerAudioTypes(TypeRegistry& registry);
}  // namespace playrooms
