// The view a frame is drawn with: which world point sits at the middle of the target, how many
// target pixels one world unit covers, the target size and the clear colour. Orthographic: a
// point's z never changes where it lands.
#pragma once

#include "platform/core/math.h"

namespace playrooms {

class World;
class Camera;

struct RenderView {
  int width = 1280;
  int height = 720;
  Vec2 center;               // world point at the middle of the camera's viewport
  float pixelsPerUnit = 72;  // target pixels per world unit (viewport height / (2 * orthographic size))
  // Where the camera's viewport puts `center` on the target, in target pixels from the top left;
  // the middle of the target unless the top of the screen is covered.
  float centerX = 640, centerY = 360;
  Color background{0, 0, 0, 1};

  // World point to target pixels, origin top left and y down as SDL draws.
  Vec2 worldToTarget(Vec2 world) const {
    return {(world.x - center.x) * pixelsPerUnit + centerX, centerY - (world.y - center.y) * pixelsPerUnit};
  }
  // Screen-space point (pixels, origin bottom left) to target pixels.
  Vec2 screenToTarget(Vec2 screen) const { return {screen.x, height - screen.y}; }
};

// The world's main camera: the enabled camera tagged "MainCamera", else the first enabled one.
Camera* mainCameraOf(World& world);

// The view of the world's main camera on World::screen(). Without a camera: the origin at the
// middle, orthographic size 5, black.
RenderView viewOf(World& world);

}  // namespace playrooms
