// Clip files: the shipped clips load, and malformed ones say what is wrong and where.
#include <gtest/gtest.h>

#include "platform/anim/anim_clip.h"

using namespace playrooms;

namespace {

// Loads clips from asset files and parses inline JSON, then checks the resulting fields or the
// error text. The path handed to parse names a clip whose JSON gives no name, and it also appears
// in each error, so the inline tests pass made-up paths. The tests share no state of their own,
// but load keeps a cache that outlives a single call.
TEST(ClipFile, ShippedClipsLoadWithTheirNames) {
  for (const char* path : {"anims/bounce.clip.json", "anims/wobble.clip.json"}) {
    SCOPED_TRACE(path);
    Clip c = ClipLibrary::load(path);
    ASSERT_TRUE(c);
    EXPECT_GT(c->length, 0);
    EXPECT_FALSE(c->tracks.empty());
    EXPECT_EQ(ClipLibrary::load(path), c);  // cached
  }
  EXPECT_EQ(ClipLibrary::load("anims/bounce.clip.json")->name, "bounce");
}

TEST(ClipFile, LengthDefaultsToTheLastKeyOrEvent) {
  Clip c = ClipLibrary::parse(R"({"tracks": [{"property": "localPosition.x", "keys": [[0, 0], [0.75, 1]]}],
                                  "events": [{"time": 1.25, "operation": "Done"}]})",
                              "anims/door_open.clip.json");
  // The JSON has no name, so it comes from the file name without its folder and ".clip.json".
  EXPECT_EQ(c->name, "door_open");
  // The last key is at 0.75 and the event at 1.25; the later of the two sets the length, so the
  // event stays inside the clip.
  EXPECT_FLOAT_EQ(c->length, 1.25f);
  EXPECT_FALSE(c->loop);
}

TEST(ClipFile, ASpriteKeyKeepsTheCutItIsGiven) {
  // A picture swapped in by a clip stands where the one it replaces stood only with its pivot.
  Clip c = ClipLibrary::parse(R"({"tracks": [{"property": "sprite", "keys": [
                                  [0, "sprites/a.svg"],
                                  [1, {"path": "sprites/b.svg", "pivot": [0.5, 0], "pixelsPerUnit": 220}],
                                  [2, null]]}]})",
                              "anims/swap.clip.json");
  const auto& sprites = c->tracks.at(0).sprites;
  // The null key keeps its slot as an empty sprite, so the list stays in step with the key times.
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[0]->pivot, (Vec2{0.5f, 0.5f})) << "a path alone has the defaults";
  EXPECT_EQ(sprites[1]->pivot, (Vec2{0.5f, 0}));
  EXPECT_FLOAT_EQ(sprites[1]->pixelsPerUnit, 220);
  EXPECT_FALSE(sprites[2]);
}

TEST(ClipFile, MalformedClipsAreReportedWithTheirLocation) {
  struct Case {
    // An owned string, because the nesting case is put together at run time.
    std::string text;
    const char* expected;
  } cases[] = {
      {R"({"tracks": [{"property": "size", "keys": [[0, 1]]}]})", "tracks[0].property: unknown property \"size\""},
      {R"({"tracks": [{"property": "sprite.x", "keys": [[0, null]]}]})", "unknown property"},
      {R"({"tracks": [{"property": "localPosition", "keys": []}]})", "tracks[0].keys: expected a non-empty"},
      {R"({"tracks": [{"property": "localPosition", "keys": [[0, [1, 2]], [1, [1, 2, 3]]]}]})",
       "keys[1].value: every key of a track must have the same shape"},
      {R"({"tracks": [{"property": "localPosition.y", "keys": [[-1, 0]]}]})", "key time is negative"},
      {R"({"tracks": [{"property": "active", "keys": [[0, 1]]}]})", "expected true or false"},
      {R"({"tracks": [{"property": "color", "keys": [[0, "#12"]]}]})", "keys[0].value"},
      {R"({"tracks": [{"property": "sprite", "keys": [[0, {"path": "a.svg", "pixelsPerUnit": 0}]]}]})",
       "keys[0].value: pixelsPerUnit must be > 0"},
      {R"({"tracks": [{"property": "localPosition.x", "interpolation": "cubic", "keys": [[0, 0]]}]})",
       "expected \"linear\" or \"step\""},
      {R"({"length": 1, "events": [{"time": 2, "operation": "Late"}]})", "\"Late\" lies outside"},
      {R"({"events": [{"time": 0}]})", "events[0].operation"},
      {R"({"events": [{"time": 0, "operation": "X", "argument": [1]}]})", "expected a number, a bool or a text"},
      {R"({"length": -1})", "length: is negative"},
      {"{\"length\": 1,\n \"loop\": tru}", "bad.clip.json:2:"},
      // Faults the JSON library reports as other than syntax errors: a clear error, not an escape.
      {R"({"length": 1e309})", "bad.clip.json:1:12: number 1e309 is too large"},
      {"{\"tracks\": " + std::string(300, '[') + std::string(300, ']') + "}", "nested deeper than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Caught by hand because the message matters as well as the type. Only ClipError is accepted:
    // an exception of another kind escapes and fails the test.
    try {
      ClipLibrary::parse(std::string(c.text), "anims/bad.clip.json");
      // Reached only when parse accepted the malformed text.
      ADD_FAILURE() << "no error";
    } catch (const ClipError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("anims/bad.clip.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
  // A missing file raises the same type as a malformed one, so a caller needs one handler for
  // both.
  EXPECT_THROW(ClipLibrary::load("anims/no_such.clip.json"), ClipError);
}

}  // namespace
