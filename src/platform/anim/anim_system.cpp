#include "platform/anim/anim_system.h"

#include <algorithm>

#include "platform/anim/anim_player.h"

namespace playrooms {

void AnimSystem::add(AnimPlayer& player) {
  remove(player);
  players_.push_back(&player);
}

void AnimSystem::remove(AnimPlayer& player) { std::erase(players_, &player); }

void AnimSystem::phase(World& world, FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  float dt = world.time().deltaTime;
  // One removed meanwhile is still readable: components are freed only at the end of the frame.
  stepping_.assign(players_.begin(), players_.end());
  for (AnimPlayer* player : stepping_) {
    if (player->isDestroyed() || !player->isActiveAndEnabled()) continue;
    world.guarded(player, "animation", [&] { player->advance(dt); });
  }
}

}  // namespace playrooms
