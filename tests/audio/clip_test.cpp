// Clips from files: the cache, silence and a log line for bad recipes, scene field codec, and
// the shipped recipes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav.h"
#include "platform/core/asset_files.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace playrooms;

namespace {

// Follows clips from recipe text to samples: loading goes through a cache keyed by path and fixes
// the length, and samples come later, on first use or in slices over the frames when a backend is
// set. The fixture serves recipes from a map, so a test fills the map before it loads. The log,
// the clip library and the asset reader are global, hence the clearing around each test. The scene
// codec, the WAV header and the shipped recipes are checked after that, the recipes without the
// fixture and so through the normal reader.
struct NoContext : FieldReadContext {
  void resolveLater(const std::string&, std::function<std::string(SceneObject&)>) override {}
};

// Recipe files served from memory.
struct ClipFiles : testing::Test {
  std::map<std::string, std::string> files;
  void SetUp() override {
    Log::clear();
    AudioLibrary::clear();
    // The reader holds a pointer to this fixture, so it must be taken out in the teardown before
    // the fixture is gone.
    AssetFiles::setReader([this](const std::string& path) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override {
    AssetFiles::setReader(nullptr);
    AudioLibrary::clear();
  }
  static int linesMentioning(const std::string& text) {
    int n = 0;
    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    for (const auto& line : Log::lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace

TEST_F(ClipFiles, LoadsOncePerPath) {
  files["assets/sounds/beep.sound.json"] = R"({"voices": [{"duration": 0.1, "envelope": {"release": 0}}]})";
  AudioClipRef a = AudioLibrary::load("sounds/beep.sound.json");
  AudioClipRef b = AudioLibrary::load("assets/sounds/beep.sound.json");
  // Both spellings resolve to one path, so the second load must return the very same clip and not
  // an equal copy.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name, "beep");
  EXPECT_EQ(a->path, "assets/sounds/beep.sound.json");
  EXPECT_FALSE(a->missing);
  // A length is a whole number of samples, so it may differ from 0.1 s by up to one sample; the
  // extra hundredth takes up floating-point error.
  EXPECT_NEAR(a->duration, 0.1, 1.01 / kSampleRate);
}

// A clip's length is known at load, before its samples exist, and matches them exactly once
// they are made on first use.
TEST_F(ClipFiles, SamplesAreMadeOnFirstUseAndMatchTheLengthKnownAtLoad) {
  const char* recipes[] = {
      R"({"voices": [{"duration": 0.1}]})",
      R"({"loop": true, "voices": [{"wave": "noise", "duration": 0.25}]})",
      R"({"channels": 2, "voices": [{"duration": 0.05, "start": 0.02, "pan": -0.5}]})",
      R"({"music": {"tempo": 120, "tracks": [{"notes": "C4:1 R:1 E4:0.5", "instrument": {"envelope": {"release": 0.05}}}]}})",
  };
  int n = 0;
  for (const char* text : recipes) {
    SCOPED_TRACE(text);
    // Each recipe gets its own path, since a repeated one would be answered from the cache with
    // the clip before.
    std::string path = "assets/sounds/r" + std::to_string(n++) + ".sound.json";
    files[path] = text;
    AudioClipRef clip = AudioLibrary::load(path);
    ASSERT_FALSE(clip->missing) << (Log::lines().empty() ? "" : Log::lines().back().text);
    EXPECT_FALSE(clip->synthesised());
    // Read before the samples are asked for, so that the last check compares the length worked out
    // at load and not one corrected afterwards.
    double known = clip->duration;
    // Made straight from the text without the library, as an independent result to compare with.
    Pcm eager = synthesise(parseRecipe(nlohmann::json::parse(text)));
    EXPECT_EQ(clip->pcm().samples, eager.samples);
    EXPECT_TRUE(clip->synthesised());
    // Compared exactly on purpose: the length at load and the synthesis must round to the same
    // number of samples, also for late starts, stereo and music.
    EXPECT_EQ(known, clip->pcm().duration());
  }
}

// A device that plays nothing, so that the audio system behaves as in the window.
struct SilentDevice : AudioBackend {
  VoiceId start(const AudioClipRef&, bool, float) override { return 0; }
  void stop(VoiceId) override {}
  void setVolume(VoiceId, float) override {}
  void setPaused(VoiceId, bool) override {}
  bool isSounding(VoiceId) const override { return false; }
};

// Loaded clips are made between frames, a slice a frame, without a thread; headless runs make
// none. A long clip takes several frames, and the frame that loads the clips makes only a slice.
TEST_F(ClipFiles, WithADeviceLoadedClipsAreMadeOverLaterFramesAndHeadlessNever) {
  files["assets/sounds/a.sound.json"] = R"({"voices": [{"duration": 0.2}]})";
  files["assets/sounds/b.sound.json"] = R"({"voices": [{"duration": 4, "wave": "noise"}]})";
  for (bool device : {false, true}) {
    SCOPED_TRACE(device ? "with a device" : "headless");
    // Without this the second pass could get the clips of the first from the cache and would not
    // start from unmade samples.
    AudioLibrary::clear();
    World world;
    AudioSystem& audio = world.system<AudioSystem>();
    if (device) audio.setBackend(std::make_unique<SilentDevice>());
    AudioClipRef a = AudioLibrary::load("sounds/a.sound.json");
    AudioClipRef b = AudioLibrary::load("sounds/b.sound.json");
    EXPECT_FALSE(a->synthesised()) << "loading makes no samples";
    world.frame(1 / 60.0f);
    // One check serves both passes: made with a device, not made without one.
    EXPECT_EQ(a->synthesised(), device) << "the short clip fits in the first slice";
    EXPECT_FALSE(b->synthesised()) << "four seconds of noise do not fit in one frame";
    // Starts at 1 for the frame already run. Headless, the loop goes on to its limit of 100 frames
    // and the clip must still be unmade.
    int frames = 1;
    for (; frames < 100 && !b->synthesised(); ++frames) world.frame(1 / 60.0f);
    EXPECT_EQ(b->synthesised(), device);
    if (device) {
      EXPECT_GT(frames, 2);
      EXPECT_EQ(b->pcm().samples, synthesise(parseRecipe(nlohmann::json::parse(files["assets/sounds/b.sound.json"]))).samples)
          << "made in slices, the samples are the same as made at once";
    }
  }
}

TEST_F(ClipFiles, BadRecipesGiveSilenceAndOneLineNamingFileAndProblem) {
  files["assets/sounds/typo.sound.json"] = R"({"voices": [{"wave": "sine", "volme": 1}]})";
  files["assets/sounds/broken.sound.json"] = "{\"voices\": [\n  {\"wave\": }\n]}";
  struct Case {
    const char* path;
    const char* problem;
  } cases[] = {
      {"sounds/typo.sound.json", "voices[0].volme: unknown key"},
      {"sounds/broken.sound.json", "line 2"},
      {"sounds/absent.sound.json", "file not found"},
  };
  for (const Case& c : cases) {
    AudioClipRef clip = AudioLibrary::load(c.path);
    AudioLibrary::load(c.path);  // cached: no second line
    EXPECT_TRUE(clip->missing) << c.path;
    // A failed clip is silent but not empty: it keeps a length above zero and samples that are all
    // 0.
    EXPECT_GT(clip->duration, 0) << c.path;
    for (int16_t s : clip->pcm().samples) ASSERT_EQ(s, 0) << c.path;
    std::string file = std::string("assets/") + c.path;
    EXPECT_EQ(linesMentioning(file), 1) << c.path;
    EXPECT_EQ(linesMentioning(c.problem), 1) << c.path;
  }
}

TEST_F(ClipFiles, SceneFieldsWriteClipsAsPaths) {
  files["assets/sounds/beep.sound.json"] = R"({"voices": [{"duration": 0.1}]})";
  NoContext ctx;
  AudioClipRef clip;
  FieldCodec<AudioClipRef>::read(clip, "sounds/beep.sound.json", ctx);
  ASSERT_TRUE(clip);
  EXPECT_EQ(FieldCodec<AudioClipRef>::write(clip), "assets/sounds/beep.sound.json");
  FieldCodec<AudioClipRef>::read(clip, nullptr, ctx);
  EXPECT_FALSE(clip);
  EXPECT_EQ(FieldCodec<AudioClipRef>::write(clip), nullptr);
  // Only a path or null makes sense for a clip field; a number has to raise an error instead of
  // being taken as null.
  EXPECT_THROW(FieldCodec<AudioClipRef>::read(clip, 3, ctx), FieldError);
}

TEST(Wav, HeaderDescribesThePcm) {
  Pcm pcm;
  pcm.channels = 2;
  pcm.samples = {1, -1, 300, -300};
  std::string wav = encodeWav(pcm);
  // 44 bytes of header, then four samples of two bytes each.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(static_cast<unsigned char>(wav[22]), 2);  // channels
  // The second sample starts 2 bytes into the data; -1 in 16 bits is 0xffff, so both of its bytes
  // are 0xff.
  EXPECT_EQ(static_cast<unsigned char>(wav[44 + 2]), 0xff);  // -1, little endian
  EXPECT_EQ(static_cast<unsigned char>(wav[44 + 3]), 0xff);
}

// Every shipped recipe reads clean, makes sound and stays short of clipping.
TEST(ShippedSounds, AllRecipesSynthesise) {
  Log::clear();
  AudioLibrary::clear();
  const char* names[] = {"pickup_pop", "place_thud", "place_plink", "soft_click", "whoosh", "sparkle",
                         "cheer",      "water_loop", "lamp_click",  "door_creak", "music_loop"};
  for (const char* name : names) {
    AudioClipRef clip = AudioLibrary::load(std::string("sounds/") + name + ".sound.json");
    ASSERT_FALSE(clip->missing) << name << ": " << (Log::lines().empty() ? "" : Log::lines().back().text);
    int peak = 0;
    // Widened to int first, so that the lowest sample, -32768, has a positive counterpart and both
    // arguments of max have one type.
    for (int16_t s : clip->pcm().samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Out of a full scale of 32767, the peak must lie between about 9 % and 98 %.
    EXPECT_GT(peak, 3000) << name;
    EXPECT_LT(peak, 32000) << name;
    // The file name gives the expectation: water_loop and music_loop must be marked as loopable
    // and the other nine must not.
    bool loops = std::string(name).find("loop") != std::string::npos;
    EXPECT_EQ(clip->loopable, loops) << name;
  }
  AudioLibrary::clear();
}
