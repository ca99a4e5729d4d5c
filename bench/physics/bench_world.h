// The benchmark world: 40 x 25 units, 1,000 boxes of 0.5 x 0.5 placed from seed 12345.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "support/lcg.h"

namespace playrooms::bench {

constexpr int kBoxes = 1000;

// A generated 50 x 50 px texture: half a unit at 100 px per unit.
inline Sprite boxSprite() {
  auto s = std::make_shared<SpriteAsset>();
  s->path = "generated:box50";
  s->pixelWidth = s->pixelHeight = 50;
  return s;
}

// Each box a static trigger; with a sprite, the collider fits itself to it. `scale` stretches
// the world's width and height (for more boxes at the same density); 1 is the workload's world.
inline std::vector<SceneObject*> placeBoxes(World& world, bool withSprites, int count = kBoxes, float scale = 1) {
  Lcg rng{12345};
  Sprite sprite = boxSprite();
  std::vector<SceneObject*> out;
  const int width = static_cast<int>(3951 * scale), height = static_cast<int>(2451 * scale);
  for (int i = 0; i < count; ++i) {
    float x = (25 + rng.range(width)) / 100.0f;
    float y = (25 + rng.range(height)) / 100.0f;
    auto& o = world.createObject("Box" + std::to_string(i));
    o.node().setPosition({x, y, 0});
    if (withSprites) o.addComponent<SpriteView>().sprite = sprite;
    auto& box = o.addComponent<BoxCollider>();
    if (!withSprites) box.setSize({0.5f, 0.5f});
    box.setIsTrigger(true);
    out.push_back(&o);
  }
  return out;
}

}  // namespace playrooms::bench
