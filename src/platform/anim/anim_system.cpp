/*
 * Advances the registered animation players in one frame phase, walking a copy of the list, so a
 * player added during the walk gets its first step on the next frame.
 */
#include "platform/anim/anim_system.h"

#include <algorithm>

#include "platform/anim/anim_player.h"

namespace playrooms {

void AnimSystem::add(AnimPlayer& player) {
  // Removing first keeps one entry per player and moves a re-added one to the end.
  remove(player);
  players_.push_back(player.sharedFromBase());
}

void AnimSystem::remove(AnimPlayer& player) {
  std::erase_if(players_, [&](const std::weak_ptr<Component>& w) {
    // Entries whose component is gone are dropped along the way.
    auto p = w.lock();
    return !p || p.get() == &player;
  });
}


void AnimSystem::phase(World& world, FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  float dt = world.time().deltaTime;
  // A copy: events may enable, disable or create players while we walk.
  auto players = players_;
  for (auto& weak : players) {
    auto c = weak.lock();
    // An earlier player's event may have destroyed or disabled this one since the copy was made.
    if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    auto& player = static_cast<AnimPlayer&>(*c);
    world.guarded(c.get(), "animation", [&] { player.advance(dt); });
  }
}

}  // namespace playrooms
