// Parsed content files are kept between loads, yet an edit shows at the next load.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/scene/content_json.h"

namespace playrooms {
namespace {

// One path goes through four states: text "a", text "b" of equal length, a syntax error, no file.
// Since neither length nor clock tells "a" from "b", only the text itself can.
TEST(ContentJson, AFileIsParsedOnceUntilItsTextChangesEvenWithinOneTickOfTheClock) {
  const std::string path = ::testing::TempDir() + "playrooms_content_json_" + std::to_string(::getpid()) + ".json";
  auto write = [&](const char* text) { std::ofstream(path) << text; };
  std::vector<SceneProblem> problems;
  write(R"({"name": "a"})");
  auto first = contentJson(path, problems);
  ASSERT_TRUE(first);
  // Compares the returned handles, so an equal but freshly parsed value would fail here.
  EXPECT_EQ(contentJson(path, problems), first) << "the same text is not parsed again";
  write(R"({"name": "b"})");  // the same length, at once
  auto second = contentJson(path, problems);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->value["name"], "b");
  EXPECT_EQ(first->value["name"], "a") << "a load still holding the old parse keeps it";
  write("{");
  EXPECT_FALSE(contentJson(path, problems));
  // One problem also proves that the three good loads before it added none.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_GT(problems[0].line, 0) << "a syntax error keeps its place";
  std::remove(path.c_str());
  // A deleted file must not be answered from what was kept; it adds the second problem.
  EXPECT_FALSE(contentJson(path, problems));
  EXPECT_EQ(problems.size(), 2u);
}

}  // namespace
}  // namespace playrooms
