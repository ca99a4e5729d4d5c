// Test entry: keeps the log quiet on stderr (tests read Log::lines() instead), unless asked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // PLAYROOMS_TEST_LOG=debug (or info, warning, error) shows the log while a test runs.
  const char* level = std::getenv("PLAYROOMS_TEST_LOG");
  const auto shown = level ? playrooms::parseLogLevel(level) : std::nullopt;
  playrooms::Log::setEcho(shown.has_value());
  if (shown) playrooms::Log::setEchoLevel(*shown);
  return RUN_ALL_TESTS();
}
