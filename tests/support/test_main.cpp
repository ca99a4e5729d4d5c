// Test entry: keeps the log quiet on stderr (tests read Log::lines() instead).
#include <gtest/gtest.h>

#include "platform/core/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  playrooms::Log::setEcho(false);
  return RUN_ALL_TESTS();
}
