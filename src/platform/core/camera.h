// Camera: orthographic, looking down +z. Screen points are pixels from the bottom left, y up.
//
// The camera draws into its viewport: the screen below any strip the platform covers the top
// with (a banner ad). The view keeps its 2 * orthographicSize world units from the viewport's
// bottom to its top, so a covered strip shrinks the room a little and shows a little more of its
// sides; nothing of the room is ever under the strip.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/screen_rect.h"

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

  // The screen rectangle the view is drawn into, in pixels from the bottom left.
  ScreenRect viewport() const;
  // Width over height of the viewport.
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
