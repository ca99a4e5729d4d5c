// Game time, real time and the fixed physics step.
#pragma once

#include <cstdint>

namespace playrooms {

struct Time {
  float timeScale = 1.0f;        // 0 stops game-time work: tweens, sequences, delays, physics
  float deltaTime = 0;           // this frame's game time
  float unscaledDeltaTime = 0;   // this frame's real time
  double time = 0;               // game time since start
  double realtime = 0;           // real time since start (the headless clock in headless runs)
  float fixedDeltaTime = 0.02f;  // the physics and trigger step
  double fixedAccumulator = 0;
  int64_t frameCount = 0;
};

}  // namespace playrooms
