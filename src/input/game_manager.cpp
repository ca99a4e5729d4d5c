/*
 * Fetches the world's one GameManager from its game state, keyed by type.
 */
#include "input/game_manager.h"

#include "platform/core/game_state.h"

namespace playrooms {

GameManager& GameManager::Instance(World& world) { return GameState::of<GameManager>(world); }

}  // namespace playrooms
