#include "platform/headless/input_feeder.h"

#include "platform/core/camera.h"
#include "platform/ads/ads_simulation.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

namespace playrooms {

namespace {
// Frame times are sums of a float step; an event exactly on a frame boundary belongs to it.
constexpr double kTimeSlack = 1e-6;
}

void InputFeeder::applyServiceChange(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Network) {
    Device::setReachability(static_cast<NetworkReachability>(e.choice));
  } else {
    AdsSimulation::current().mode = static_cast<AdsSimulation::Mode>(e.choice);
    Log::info(std::string("Ads service stand-in: ") + AdsSimulation::name(AdsSimulation::current().mode));
  }
}

void InputFeeder::applyServiceChanges(double time) {
  while (!done() && events_[next_].time <= time + kTimeSlack && events_[next_].isServiceChange())
    applyServiceChange(events_[next_++]);
}

bool InputFeeder::feed(World& world, double frameTime) {
  // Service changes take no frame: every one that is due applies before this frame's event.
  applyServiceChanges(frameTime);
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
    case InputEvent::Kind::Down:
      if (onPress) onPress(world, e, screen);
      input.queueDown(e.finger, screen);
      break;
    case InputEvent::Kind::Move: input.queueMove(e.finger, screen); break;
    case InputEvent::Kind::Up: input.queueUp(e.finger); break;
    case InputEvent::Kind::Cancel: input.queueCancel(e.finger); break;
    case InputEvent::Kind::Escape: input.queueEscape(); break;
    case InputEvent::Kind::Background: world.appEvent(AppEvent::Background); break;
    case InputEvent::Kind::Network:
    case InputEvent::Kind::Ads: break;  // applied above
  }
  return true;
}

}  // namespace playrooms
