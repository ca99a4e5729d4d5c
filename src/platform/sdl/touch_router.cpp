/*
 * Turns SDL finger events into queued input, keeping a list that maps each SDL touch and finger
 * pair to a small id from its down event until it lifts or is cancelled.
 */
#include "platform/sdl/touch_router.h"

#include <algorithm>

#include "platform/core/input.h"

namespace playrooms {

bool TouchRouter::handle(const SDL_Event& event, Input& input, int width, int height) {
  if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) return false;
  const SDL_TouchFingerEvent& f = event.tfinger;
  // SDL gives 0..1 from the top left, so y is flipped: f.y 0.25 at height 720 becomes 540.
  Vec2 position{f.x * static_cast<float>(width), (1.0f - f.y) * static_cast<float>(height)};
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& k) { return k.touch == f.touchId && k.finger == f.fingerId; });
  switch (event.type) {
    case SDL_FINGERDOWN: {
      if (it != fingers_.end()) {  // a down we already hold: treat as a move
        input.queueMove(it->id, position);
        break;
      }
      // With ids 0 and 2 held, the new finger gets 1.
      int id = 0;
      while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& k) { return k.id == id; })) ++id;
      fingers_.push_back({f.touchId, f.fingerId, id});
      input.queueDown(id, position);
      break;
    }
    case SDL_FINGERMOTION:
      if (it != fingers_.end()) input.queueMove(it->id, position);
      break;
    case SDL_FINGERUP:
      if (it != fingers_.end()) {
        // The move goes first so the release happens at the final position.
        input.queueMove(it->id, position);
        input.queueUp(it->id);
        fingers_.erase(it);
      }
      break;
  }
  return true;
}

void TouchRouter::cancelAll(Input& input) {
  for (const Finger& k : fingers_) input.queueCancel(k.id);
  fingers_.clear();
}

}  // namespace playrooms
