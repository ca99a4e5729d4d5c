#include "activities/mud_digging.h"

#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
constexpr float kGrowthPerSecond = 0.1f;
}

void MudDigging::FlowerGrowing() {
  if (!isReady) return;
  Node& flower = Flower->node();
  Vec3 s = flower.localScale();
  if (s.x >= 1) return;
  // Called from a trigger contact: the step's time is the fixed physics step.
  const float dt = object().world().time().fixedDeltaTime;
  flower.setLocalScale({s.x + kGrowthPerSecond * dt, s.y + kGrowthPerSecond * dt, 1});
}

}  // namespace playrooms
