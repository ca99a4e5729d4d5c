// Window input to the input model. One scheme on every platform: SDL turns the mouse into
// touches (SDL_HINT_MOUSE_TOUCH_EVENTS=1, synthetic mouse events from touches off), and only
// finger events are read. Each finger, mouse or real, gets the lowest finger id not in use, so
// the mouse alone is finger 0. Positions become drawable pixels with the origin bottom left.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <SDL.h>

namespace playrooms {

class Input;

class TouchRouter {
 public:
  // Handles finger events (true) and ignores everything else (false). `width` and `height` are
  // the drawable size in pixels.
  bool handle(const SDL_Event& event, Input& input, int width, int height);
  // Ends every finger still down as cancelled (the window lost focus mid-drag).
  void cancelAll(Input& input);
  size_t fingersDown() const { return fingers_.size(); }

 private:
  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int id;
  };
  std::vector<Finger> fingers_;
};

}  // namespace playrooms
