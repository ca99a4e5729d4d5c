// Registers this module's component types: AnimPlayer, CcdSolver, ParticleEmitter, LineView.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerAnimTypes(TypeRegistry& registry);
}  // namespace playrooms
