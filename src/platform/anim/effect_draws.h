// EffectDraws: the one draw source of this module. Particle emitters and line views sign in
// while enabled; each frame it asks every one that is active and enabled for its batch and
// stamps the batch with the component's tie-order sequence.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/draw_list.h"

namespace playrooms {

struct RenderView;

// A component that draws one batch through EffectDraws.
class EffectDrawer {
 public:
  virtual ~EffectDrawer() = default;
  virtual std::optional<DrawBatch> effectBatch(const RenderView& view) const = 0;
};

class EffectDraws : public WorldSystem, public DrawSource {
 public:
  explicit EffectDraws(World& world);
  void add(Component& drawer);
  void remove(Component& drawer);
  void collectDraws(World& world, DrawList& out) override;

 private:
  std::vector<std::weak_ptr<Component>> drawers_;
};

}  // namespace playrooms
