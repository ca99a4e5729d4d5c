#include "platform/headless/input_feeder.h"

#include "platform/core/camera.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {
// Frame times are sums of a float step; an event exactly on a frame boundary belongs to it.
constexpr double kTimeSlack = 1e-6;
}

bool InputFeeder::feed(World& world, double frameTime) {
  if (done() || events_[next_].time > frameTime + kTimeSlack) return false;
  const InputEvent& e = events_[next_++];
  Vec2 screen = e.point;
  if (e.world && (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Move)) {
    Camera* camera = Camera::main();
    if (!camera) {
      Log::error("Input line " + std::to_string(e.line) + ": world coordinates need a camera; event skipped");
      return true;  // it still used up this frame, as it would have with a camera
    }
    screen = camera->worldToScreenPoint({e.point.x, e.point.y, 0}).xy();
  }
  Input& input = world.input();
  switch (e.kind) {
    case InputEvent::Kind::Down: input.queueDown(0, screen); break;
    case InputEvent::Kind::Move: input.queueMove(0, screen); break;
    case InputEvent::Kind::Up: input.queueUp(0); break;
    case InputEvent::Kind::Cancel: input.queueCancel(0); break;
    case InputEvent::Kind::Escape: input.queueEscape(); break;
  }
  return true;
}

}  // namespace playrooms
