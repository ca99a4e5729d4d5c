#include "input/game_manager.h"

#include <memory>

namespace playrooms {

namespace {
std::unique_ptr<GameManager>& slot() {
  static std::unique_ptr<GameManager> instance;
  return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
  auto& s = slot();
  if (!s) s.reset(new GameManager());
  return *s;
}

void GameManager::resetForTests() { slot().reset(); }

}  // namespace playrooms
