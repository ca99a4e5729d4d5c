// Camera: orthographic, looking down +z. Screen points are pixels from the bottom left, y up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace playrooms {

class World;

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view's height in world units
  Color backgroundColor{0.18f, 0.16f, 0.22f, 1};

  // The camera tagged "MainCamera", else the first active camera; nullptr when there is none.
  // Without a world, in the current one.
  static Camera* main();
  static Camera* main(World& world);

  float aspect() const;
  float halfWidth() const { return orthographicSize * aspect(); }
  // Screen pixels to world; the result's z is the camera's z plus the screen point's z.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToScreenPoint(Vec3 world) const;

  // A camera at z = 0 moves back to -10, in front of every sprite.
  void awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
