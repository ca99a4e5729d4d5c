// Shared set-up of the motion tests: a world stepped at a fixed frame time, and a log probe.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace motion_test {

constexpr float kFrame = 1 / 60.0f;

struct MotionTest : testing::Test {
  playrooms::World world;
  void SetUp() override { playrooms::Log::clear(); }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  // Runs frames of `dt` until `seconds` of real frame time have passed.
  void runFor(float seconds, float dt = kFrame) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }
};

inline int errorsContaining(const std::string& text) {
  int n = 0;
  for (const auto& line : playrooms::Log::lines())
    if (line.level == playrooms::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace motion_test
