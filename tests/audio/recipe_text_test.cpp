// Recipe files as text: every fault, malformed JSON included, names the file and the place, and
// values past the limits of a clip are refused rather than cut off.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/recipe.h"

using namespace playrooms;

// Feeds recipe text through the two ways in and checks how faults and limits come out.
// parseRecipeText throws a RecipeError that carries the file name, while
// AudioLibrary::fromRecipeText hands back a clip marked missing with the fault in its problem
// text. The cases pair values just past a limit with values that reach it, so a limit moved either
// way shows up here.
TEST(RecipeText, EveryFaultNamesTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* message;  // what() must start with the file and contain this
  };
  // Columns count from 1 and point at the start of the bad number: in the first case the 1 of
  // 1e400 is the 26th character.
  const Case cases[] = {
      {"{\"voices\": [{\"duration\": 1e400}]}", "sounds/x.sound.json:1:26: number overflow parsing '1e400'"},
      {"{\n  \"voices\": [\n    {\"volume\": -1e999}]}", "sounds/x.sound.json:3:16: number overflow"},
      {"{\"voices\": [{\"duration\": 1}]", "sounds/x.sound.json:1:29: syntax error"},
      {"", "sounds/x.sound.json:1:1: syntax error"},
      {"[]", "sounds/x.sound.json: expected an object"},
      {R"({"voices": [{"volume": 100}]})", "sounds/x.sound.json: voices[0].volume: must be between 0.0 and 4.0"},
      {R"({"voices": [{"frequency": -5}]})", "voices[0].frequency: frequency must be between"},
      {R"({"voices": [{"start": 100, "duration": 30}]})", "voices[0]: ends at 130.05 s"},
      {R"({"voices": [{"seed": 1.5}]})", "voices[0].seed: expected a whole number"},
      {R"({"voices": [{"frequency": "C99999999999999999999"}]})", "voices[0].frequency: note \"C99999999999999999999\" is too high"},
      {R"({"voices": [{"frequency": "C-2"}]})", "is too low"},
      {R"({"music": {"tempo": 60, "tracks": [{"notes": "C4:64 C4:64", "instrument": {}}]}})",
       "music.tracks[0].notes: the track lasts 128.0 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseRecipeText(c.text, "sounds/x.sound.json");
      // Reached when the parser returns normally; an exception of another type is not caught below
      // and fails the test too.
      ADD_FAILURE() << "accepted";
    } catch (const RecipeError& e) {
      std::string what = e.what();
      EXPECT_EQ(what.rfind("sounds/x.sound.json", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_EQ(e.file(), "sounds/x.sound.json");
      EXPECT_EQ(what.find("json.exception"), std::string::npos) << "the library's tag is noise: " << what;
    }
  }
}

// Both lengths come to exactly 120 s: 119 + 0.95 + 0.05 of release for the voice, and 64 + 56
// beats at 60 bpm for the track. The seed is the largest 32-bit unsigned value, so reading it
// through a signed int would break it.
TEST(RecipeText, RecipesAtTheLimitsAreRead) {
  Recipe r = parseRecipeText(
      R"({"voices": [{"start": 119, "duration": 0.95, "frequency": "B9", "envelope": {"release": 0.05}},
                     {"frequency": "C-1", "seed": 4294967295}],
          "music": {"tempo": 60, "tracks": [{"notes": "C4:64 C4:56", "instrument": {}}]}})",
      "sounds/edge.sound.json");
  ASSERT_EQ(r.voices.size(), 2u);
  EXPECT_EQ(r.voices[1].seed, 4294967295u);
  EXPECT_EQ(r.music.tracks.size(), 1u);
}

TEST(RecipeText, ASilentClipKeepsTheFaultAndItsPlace) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"voices": [{"volume": 100}]})", "voices[0].volume: must be between"},
      {R"({"voices": [{"duration": 1e400}]})", "line 1, column 26: number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No exception is expected here: a fault must come back inside the clip.
    AudioClipRef clip = AudioLibrary::fromRecipeText("sounds/x.sound.json", c.text);
    EXPECT_TRUE(clip->missing);
    EXPECT_NE(clip->problem.find(c.problem), std::string::npos) << clip->problem;
  }
}
