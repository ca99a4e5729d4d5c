/*
 * Keeps weak references to the components that sign in and turns each live, enabled one into at
 * most one batch when draws are collected. Expired entries are swept out by the next add or
 * remove, not while drawing.
 */
#include "platform/anim/effect_draws.h"

#include <algorithm>

#include "platform/render/draw_sources.h"

namespace playrooms {

// Never removed from DrawSources: both systems live exactly as long as the world.
EffectDraws::EffectDraws(World& world) { world.system<DrawSources>().add(*this); }

void EffectDraws::add(Component& drawer) {
  // Removing first keeps a drawer that signs in again from being listed, and so drawn, twice.
  remove(drawer);
  drawers_.push_back(drawer.sharedFromBase());
}

void EffectDraws::remove(Component& drawer) {
  std::erase_if(drawers_, [&](const std::weak_ptr<Component>& w) {
    auto p = w.lock();
    return !p || p.get() == &drawer;
  });
}

void EffectDraws::collectDraws(World& world, DrawList& out) {
  auto& sources = world.system<DrawSources>();
  for (auto& weak : drawers_) {
    auto c = weak.lock();
    if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    auto* drawer = dynamic_cast<const EffectDrawer*>(c.get());
    if (!drawer) continue;
    if (auto batch = drawer->effectBatch(sources.view())) {
      batch->sequence = sources.sequenceFor(*c);
      out.add(std::move(*batch));
    }
  }
}

}  // namespace playrooms
