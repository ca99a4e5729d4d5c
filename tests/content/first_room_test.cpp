// The designer's guide, docs/first-room.md, stays true: the room it shows whole is the file it
// names, that file validates without a word, and it plays as the guide says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/headless/headless_runner.h"
#include "platform/scene/validator.h"
#include "support/scene_runs.h"

namespace playrooms {
namespace {

using testing_support::byPath;
using testing_support::runScene;

constexpr const char* kRoom = "assets/scenes/first_room.json";

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(FirstRoom, TheGuideShowsTheRoomFileWhole) {
  const std::string guide = fileText("docs/first-room.md");
  const std::string room = fileText(kRoom);
  ASSERT_FALSE(room.empty());
  EXPECT_NE(guide.find("```json\n" + room + "```"), std::string::npos)
      << "docs/first-room.md must hold " << kRoom << " as it stands, in one json block";
}

TEST(FirstRoom, ValidatesWithoutAProblemOrAWarning) {
  registerAllTypes(TypeRegistry::global());
  std::ostringstream out;
  ValidationSummary summary = validateContent({kRoom}, out);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(summary.problems, 0);
  EXPECT_EQ(summary.warnings, 0);
}

// What the guide's room offers, played as a child would: the ball onto the shelf's free spot,
// the girl from the bar onto the floor, the door opened and its button pressed.
TEST(FirstRoom, PlaysAsTheGuideSays) {
  HeadlessOptions options;
  options.scene = kRoom;
  options.seconds = 5.4;
  const std::string script =
      "0.3 down world 1.5 -3.7\n0.4 move world 0 -1\n0.5 move world -3.2 2.1\n0.6 up\n"  // the ball to the shelf
      "1.5 down 54 666\n1.6 up\n"                                                        // the bar's button
      "3.0 down 365 150\n3.1 move 380 220\n3.2 move 520 300\n3.3 up\n"                   // the girl to the floor
      "4.5 down world 5.5 0\n4.6 up\n";                                                  // the door
  auto objects = byPath(runScene(options, script));
  EXPECT_TRUE(objects.count("/Room/Shelf/Top/Point[1]/Ball")) << "the ball sits on the free spot";
  EXPECT_TRUE(objects.count("/Room/Shelf/Top/Point/Book")) << "the book keeps its spot";
  ASSERT_TRUE(objects.count("/Room/Girl")) << "the girl stands in the room, a child of the floor's parent";
  EXPECT_LT(objects["/Room/Girl"]["position"][1].get<float>(), -1.8f);
  EXPECT_TRUE(objects["/Room/Door/Open"]["activeSelf"].get<bool>());
  EXPECT_TRUE(objects["/Canvas/Next"]["activeSelf"].get<bool>());

  // The door's button leads to the room the build list names.
  options.seconds = 8.5;
  json left = runScene(options, script + "5.5 down 1164 116\n5.6 up\n");
  EXPECT_EQ(left["scene"]["name"], "study");
}

}  // namespace
}  // namespace playrooms
