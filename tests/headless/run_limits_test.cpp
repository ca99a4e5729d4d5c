// The stated limits of a headless run: times, durations, frame counts, screen sizes and input
// coordinates beyond them are refused by name; values at the limits run.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/input_script.h"
#include "platform/headless/run_limits.h"
#include "platform/sdl/window.h"

using namespace playrooms;

TEST(RunLimits, CommandLineValuesBeyondTheLimitsAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  // A value that can be read but is too large is refused with the limit in the message. One that
  // does not fit its type is called out of range: 1e400 is beyond a double, and 4294967297 is 2^32
  // + 1, which would become 1 if cut to 32 bits and pass as a height.
  const Case cases[] = {
      {{"--seconds", "1e12"}, "--seconds: must be in 0..3600"},
      {{"--seconds", "3600.001"}, "--seconds: must be in 0..3600"},
      {{"--seconds", "1e400"}, "out of range"},
      {{"--frames", "36000001"}, "--frames: must be in 0..36000000"},
      {{"--frames", "99999999999"}, "out of range"},
      {{"--dt", "0.00001"}, "at least 0.0001"},
      {{"--screen", "100000x100000"}, "at most 8192"},
      {{"--screen", "8193x100"}, "at most 8192"},
      {{"--screen", "100x4294967297"}, "out of range"},
      {{"--seed", "99999999999999999999"}, "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // The scene is given so that the option under test is the only thing that can be refused.
    std::vector<std::string> args{"--scene", "a"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    try {
      parseHeadlessArgs(args);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(RunLimits, ValuesAtTheLimitsRunWithoutOverflow) {
  auto longest = parseHeadlessArgs({"--scene", "a", "--seconds", "3600", "--dt", "0.0001", "--screen", "8192x8192"});
  // The longest time over the smallest step is 3600 / 0.0001 = 36000000 frames, exactly the limit.
  // Rounding in the division must not add a frame.
  EXPECT_EQ(longest.framesToRun(), kMaxFrames);
  EXPECT_EQ(longest.width, kMaxScreenSide);
  EXPECT_EQ(parseHeadlessArgs({"--scene", "a", "--frames", "36000000"}).framesToRun(), kMaxFrames);
  EXPECT_EQ(parseHeadlessArgs({"--scene", "a", "--seconds", "1"}).framesToRun(), 60);
  // Options set in code skip the parser; the frame count still cannot wrap.
  HeadlessOptions made;
  // At the default step this would be 6e13 frames, so framesToRun has to clamp the count itself.
  made.seconds = 1e12;
  EXPECT_EQ(made.framesToRun(), kMaxFrames);
}

TEST(RunLimits, InputScriptTimesAndCoordinatesBeyondTheLimitsNameTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  };
  // 1e39 is a valid double but too large for the floats of a Vec2, so it must be refused before it
  // is narrowed. 1e400 does not even fit a double and is reported as a bad number, not as one
  // beyond the limit.
  const Case cases[] = {
      {"0 down 1e39 360\n", 1, "x 1e39 is beyond the limit"},
      {"0 down 1 2\n0 move world 5 -1000000.5\n", 2, "y -1000000.5 is beyond the limit"},
      {"0 down 1 1e400\n", 1, "bad y"},
      {"1e9 up\n", 1, "time 1e9 is beyond the limit of 3600 seconds"},
      {"0 down 1 2\n1e300 up\n", 2, "beyond the limit"},
      {"3600.5 key escape\n", 1, "beyond the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseInputScript(c.text);
      ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  // The limits themselves are allowed: one million either way for a coordinate and 3600 seconds
  // for a time.
  auto atLimits = parseInputScript("0 down -1000000 1000000\n3600 up\n");
  ASSERT_EQ(atLimits.size(), 2u);
  EXPECT_EQ(atLimits[0].point, (Vec2{-1e6f, 1e6f}));
  EXPECT_EQ(atLimits[1].time, kMaxRunSeconds);
}

TEST(RunLimits, AWindowSizeBeyondTheLimitIsLoggedAndTheSizeKept) {
  // Apart from sizes that are too large or zero, these cover a missing side, a sign, a third
  // number and a leading space, which common number parsers would skip.
  const char* cases[] = {"--size=100000x100000", "--size=99999999999x10", "--size=0x10", "--size=10x",
                         "--size=-5x10", "--size=800x600x2", "--size= 800x600"};
  for (const char* arg : cases) {
    SCOPED_TRACE(arg);
    Log::clear();
    // A valid size comes first, so the bad one must leave 640x480 in place and not fall back to a
    // default.
    const char* argv[] = {"playrooms", "--size=640x480", arg};
    WindowOptions o = WindowOptions::fromArgs(3, argv);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    // Exactly one line: the valid size logs nothing and the bad one is reported once. The clear
    // above keeps the lines of earlier cases out of the count.
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find("--size"), std::string::npos) << Log::lines()[0].text;
  }
  const char* largest[] = {"playrooms", "--size=8192x8192"};
  EXPECT_EQ(WindowOptions::fromArgs(2, largest).width, kMaxWindowSide);
}
