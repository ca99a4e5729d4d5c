// Registers the activity behaviours (garden, watering, play stations) for scene files, the
// validator and the state dump.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerActivityTypes(TypeRegistry& registry);
}  // namespace playrooms
