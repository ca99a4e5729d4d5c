// TouchClaim: the camera pan's and the item mover's `stop` switches as one piece of furniture
// holds them during a touch. It remembers whether this behaviour set them, so that a behaviour
// switched off in the middle of its touch (a window that hides itself once open) gives them
// back instead of leaving the room unable to pan or pick anything up.
#pragma once

namespace playrooms {

class World;

class TouchClaim {
 public:
  // Sets the camera pan's `stop`, and the item mover's `stop` too when `pickUps`.
  void take(World& world, bool pickUps);
  // The touch ended: both switches are cleared, whoever set them.
  void release(World& world);
  // Clears only what this behaviour set and has not yet released: at the end of its own touch,
  // or when it is switched off in the middle of one.
  void giveBack(World& world);
  bool held() const { return camera_ || mover_; }

 private:
  bool camera_ = false;
  bool mover_ = false;
};

}  // namespace playrooms
