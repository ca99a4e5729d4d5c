// Clip values beyond what a clip can hold (float times and values, int arguments) are errors
// naming the file and the place, never infinities or wrapped numbers.
#include <gtest/gtest.h>

#include "platform/anim/anim_clip.h"

using namespace playrooms;

// Passes already parsed JSON to fromJson with numbers just past or just inside what a clip stores.
// JSON numbers arrive wider than the float and int fields, so the parser accepts them and the
// range check has to happen during conversion.
TEST(ClipLimits, NumbersBeyondTheirRangeAreReportedWhereTheyAre) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so a plain cast could
  // give infinity. Among the integers, 4294967296 is 2^32 and would wrap to 0 in 32 bits, and
  // 18446744073709551615 would wrap to -1: both would look like ordinary arguments.
  const Case cases[] = {
      {R"({"tracks": [{"property": "localPosition.x", "keys": [[1e39, 0]]}]})", "tracks[0].keys[0][0]: 1e+39 is beyond"},
      {R"({"tracks": [{"property": "localPosition", "keys": [[0, [1, -1e300]]]}]})", "keys[0].value[1]: "},
      {R"({"tracks": [{"property": "localScale", "keys": [{"time": 0, "value": 4e38}]}]})", "keys[0].value: "},
      {R"({"tracks": [{"property": "localRotation", "keys": [[0, -4e38]]}]})", "keys[0].value: "},
      {R"({"length": 1e39})", "length: 1e+39 is beyond"},
      {R"({"events": [{"time": 1e40, "operation": "X"}]})", "events[0].time: "},
      {R"({"events": [{"time": 0, "operation": "X", "argument": 4294967296}]})", "events[0].argument: 4294967296 is beyond the integer range"},
      {R"({"events": [{"time": 0, "operation": "X", "argument": -2147483649}]})", "beyond the integer range"},
      {R"({"events": [{"time": 0, "operation": "X", "argument": 18446744073709551615}]})", "beyond the integer range"},
      {R"({"events": [{"time": 0, "operation": "X", "argument": 1e39}]})", "events[0].argument: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ClipLibrary::fromJson(json::parse(c.text), "anims/big.clip.json");
      ADD_FAILURE() << "no error";
    } catch (const ClipError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("anims/big.clip.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

TEST(ClipLimits, NumbersAtTheEdgesOfTheirRangeLoad) {
  Clip c = ClipLibrary::fromJson(json::parse(R"({"length": 3.4e38,
      "tracks": [{"property": "localPosition.x", "keys": [[0, -3.4e38], [1, 3.4e38]]}],
      "events": [{"time": 0, "operation": "Low", "argument": -2147483648},
                 {"time": 0, "operation": "High", "argument": 2147483647}]})"));
  EXPECT_FLOAT_EQ(c->length, 3.4e38f);
  EXPECT_FLOAT_EQ(c->tracks[0].keys[1].value.v[0], 3.4e38f);
  // The keys lie 6.8e38 apart, which overflows a float, so sampling cannot take their difference
  // in float.
  EXPECT_FLOAT_EQ(c->tracks[0].sample(0.5).v[0], 0.0f) << "halfway between the extremes, not NaN";
  EXPECT_EQ(std::get<int>(c->events[0].argument), INT32_MIN);
  // Reading it as an int also proves it was not stored as a float, which would round it to
  // 2147483648.
  EXPECT_EQ(std::get<int>(c->events[1].argument), INT32_MAX);
}
