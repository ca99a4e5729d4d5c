// Input scripts: every event form, and errors that name the line.
#include <gtest/gtest.h>

#include "platform/headless/input_script.h"

using namespace playrooms;
using Kind = InputEvent::Kind;

TEST(InputScript, ParsesEveryFormSkippingCommentsAndBlankLines) {
  // The text mixes the layouts the parser has to take: a carriage return before a newline, runs of
  // spaces and a tab between words, a comment after an event, and a last line with no newline.
  auto events = parseInputScript(
      "# a drag across the shelf\n"
      "\n"
      "0 down 640 360\r\n"
      "0.25   move\t700.5 360   # trailing comment\n"
      "0.25 up\n"
      "1 down world 2 -1.5\n"
      "1.5 move world -3 0\n"
      "2 cancel\n"
      "3 key escape");
  // This has to stop the test on a mismatch, because the loop below runs to events.size() and
  // would read past the end of `want` if there were more than seven.
  ASSERT_EQ(events.size(), 7u);
  struct Want {
    double time;
    Kind kind;
    bool world;
    Vec2 point;
    int line;
  };
  // Events without coordinates must carry a default point. Two events share the time 0.25: equal
  // times are allowed, and only a time that goes down is refused.
  const Want want[] = {
      {0, Kind::Down, false, {640, 360}, 3},   {0.25, Kind::Move, false, {700.5f, 360}, 4},
      {0.25, Kind::Up, false, {}, 5},          {1, Kind::Down, true, {2, -1.5f}, 6},
      {1.5, Kind::Move, true, {-3, 0}, 7},     {2, Kind::Cancel, false, {}, 8},
      {3, Kind::Escape, false, {}, 9},
  };
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].time, want[i].time);
    EXPECT_EQ(events[i].kind, want[i].kind);
    EXPECT_EQ(events[i].world, want[i].world);
    EXPECT_EQ(events[i].point, want[i].point);
    EXPECT_EQ(events[i].line, want[i].line);
  }
}

TEST(InputScript, LinesMayNameAFingerAndTheRestAreFingerZero) {
  auto events = parseInputScript(
      "0 down 10 10\n"
      "0.1 finger 2 down world 1 -1\n"
      "0.2 finger 2 move 30 40\n"
      "0.3 finger 2 cancel\n"
      "0.4 up\n");
  ASSERT_EQ(events.size(), 5u);
  // The last line names no finger and must give 0 although the three lines before it name finger
  // 2, so a finger does not carry over from one line to the next.
  const int fingers[] = {0, 2, 2, 2, 0};
  const Kind kinds[] = {Kind::Down, Kind::Down, Kind::Move, Kind::Cancel, Kind::Up};
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].finger, fingers[i]);
    EXPECT_EQ(events[i].kind, kinds[i]);
    EXPECT_EQ(events[i].line, static_cast<int>(i) + 1);
  }
  EXPECT_TRUE(events[1].world);
  EXPECT_EQ(events[1].point, Vec2(1, -1));
  // An exact match needs the time kept in double precision: 0.2 stored as a float and widened
  // again would differ from this literal.
  EXPECT_EQ(events[2].time, 0.2);
}

TEST(InputScript, MalformedLinesAreErrorsNamingTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  };
  const Case cases[] = {
      {"0 down 1 2\nsoon up\n", 2, "bad time"},
      {"-1 up\n", 1, "negative"},
      {"0.5\n", 1, "missing event"},
      {"# c\n\n0 tap 1 2\n", 3, "unknown event \"tap\""},
      {"0 down 1\n", 1, "TIME down X Y"},
      {"0 down 1 2 3\n", 1, "TIME down X Y"},
      {"0 move world 1\n", 1, "world X Y"},
      {"0 down x 2\n", 1, "bad x"},
      {"0 down 1 2y\n", 1, "bad y"},
      {"0 up now\n", 1, "TIME up"},
      {"0 key space\n", 1, "unknown key"},
      {"0 key\n", 1, "TIME key escape"},
      {"1 down 0 0\n0.5 up\n", 2, "backwards"},
      {"0 down nan 1\n", 1, "bad x"},
      {"0 finger 1\n", 1, "TIME finger N"},
      {"0 finger 1 key escape\n", 1, "TIME finger N"},
      {"0 finger 10 down 1 2\n", 1, "0 to 9"},
      {"0 finger 1.5 up\n", 1, "0 to 9"},
      {"0 finger one up\n", 1, "bad finger"},
      {"0 finger 2 down 1\n", 1, "TIME down X Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseInputScript(c.text);
      // Reached only when the parser accepts the text. It records the failure without throwing, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
      EXPECT_EQ(e.line(), c.line);
      // Searching backwards from position 0 can only match at the very start, so this checks that
      // the message begins with the line number.
      EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}
