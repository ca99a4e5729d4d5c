// Channels in a running world: what plays, for how long, what is recorded, and what reaches
// the device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/mixer_backend.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace playrooms;

namespace {

// Drives audio channels in a world stepped by frames of 0.02 s and checks them from three sides:
// the channel's own state, the records the audio system keeps, and the calls that reach a backend.
// Many tests set no backend and compare the records as short lines of text. Where the device
// matters, a fake one writes into a vector owned by the test, which stays readable after the
// device has been moved into the audio system. Clips come from recipe text with no release, so
// that they last just as long as asked.
AudioClipRef beep(const char* name, double seconds) {
  std::string recipe = R"({"voices": [{"duration": )" + std::to_string(seconds) + R"(, "envelope": {"release": 0}}]})";
  return AudioLibrary::fromRecipeText(name, recipe);
}

// Stands in for the sound device and keeps what was asked of it.
struct FakeDevice : AudioBackend {
  struct Voice {
    std::string clip;
    bool loop = false;
    float volume = 0;
    bool stopped = false, paused = false;
  };
  std::vector<Voice>* voices;
  explicit FakeDevice(std::vector<Voice>* v) : voices(v) {}
  VoiceId start(const AudioClipRef& clip, bool loop, float volume) override {
    voices->push_back({clip->path, loop, volume});
    // The id is the count after adding, so the first voice is 1 and sits at index 0; the other
    // calls subtract 1 to find it.
    return voices->size();
  }
  void stop(VoiceId v) override { (*voices)[v - 1].stopped = true; }
  void setVolume(VoiceId v, float volume) override { (*voices)[v - 1].volume = volume; }
  void setPaused(VoiceId v, bool p) override { (*voices)[v - 1].paused = p; }
  // A voice here never ends by itself: it sounds until it is stopped, even while paused.
  bool isSounding(VoiceId v) const override { return !(*voices)[v - 1].stopped; }
};

struct ChannelTest : testing::Test {
  World world;
  // Refers into the world, so it must stay declared after it. The clips below last 5 frames (0.1
  // s) and 50 frames (1.0 s).
  AudioSystem& audio = world.system<AudioSystem>();
  AudioClipRef short1 = beep("short1", 0.1), short2 = beep("short2", 0.1), long1 = beep("long1", 1.0);
  void SetUp() override {
    // Setup runs before each test, but the type registry is global, so the types are registered
    // once per process.
    static bool registered = false;
    if (!registered) registerAudioTypes(TypeRegistry::global());
    registered = true;
  }
  AudioChannel& channel(const char* name, bool playOnAwake = false) {
    auto& c = world.createObject(name).addComponent<AudioChannel>();
    // Set before any frame has run, which is early enough because the flag is read at the next
    // frame. Being off by default keeps stray plays out of the records.
    c.playOnAwake = playOnAwake;
    return c;
  }
  void run(double seconds) {
    // The small slack keeps rounding in the summed time from adding a frame: 0.06 gives steps at
    // 0, 0.02 and 0.04, so three frames.
    for (double t = 0; t < seconds - 1e-6; t += 0.02) world.frame(0.02f);
  }
  std::vector<std::string> actions() const {
    std::vector<std::string> out;
    // Empty parts keep their spaces: a play without a clip reads "play  once" with two spaces, and
    // a stop with nothing playing ends in a space.
    for (const auto& r : audio.records()) out.push_back(r.action + " " + r.clip + " " + r.mode);
    return out;
  }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(ChannelTest, OneShotsOverlapOverTheClip) {
  auto& c = channel("Effects");
  c.clip = long1;
  c.loop = true;
  c.play();
  c.playOneShot(short1, 0.5f);
  c.playOneShot(short2);
  EXPECT_EQ(c.playingOneShots(), 2);
  EXPECT_TRUE(c.isPlaying());
  run(0.06);
  EXPECT_EQ(c.playingOneShots(), 2);
  // Now 0.16 s have passed, more than the 0.1 s of the one-shots but far less than the 1 s loop.
  run(0.1);
  EXPECT_EQ(c.playingOneShots(), 0);
  EXPECT_TRUE(c.isPlaying());
  // One-shots that run out by themselves add no line; only the three calls are recorded.
  EXPECT_EQ(actions(), (Lines{"play long1 loop", "oneShot short1 oneShot", "oneShot short2 oneShot"}));
  EXPECT_FLOAT_EQ(audio.records()[1].volume, 0.5f);
  EXPECT_EQ(audio.records()[1].channel, "/Effects");
}

TEST_F(ChannelTest, OnceEndsAfterItsLengthAndLoopRunsOn) {
  auto& once = channel("Once");
  auto& looped = channel("Loop");
  once.clip = looped.clip = short1;
  looped.loop = true;
  once.play();
  looped.play();
  run(0.06);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.06, 1e-4);
  run(0.08);
  // After 0.06 + 0.08 = 0.14 s the 0.1 s clip is over and its time is back at 0, while the loop
  // stands at 0.14 - 0.1 = 0.04.
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0);
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.04, 1e-4);  // wrapped round
  EXPECT_EQ(actions(), (Lines{"play short1 once", "play short1 loop"}));
}

TEST_F(ChannelTest, DisablingDeactivatingOrDestroyingStops) {
  struct Case {
    const char* name;
    void (*silence)(World&, AudioChannel&);
  } cases[] = {
      {"disable", [](World&, AudioChannel& c) { c.setEnabled(false); }},
      {"deactivate", [](World&, AudioChannel& c) { c.object().setActive(false); }},
      {"destroy", [](World& w, AudioChannel& c) { w.destroy(c.object()); }},
  };
  for (const Case& k : cases) {
    // World and audio system are shared by all three cases, so the records of the case before must
    // go first.
    audio.clearRecords();
    auto& c = channel(k.name);
    c.clip = long1;
    c.loop = true;
    c.play();
    c.playOneShot(short1);
    k.silence(world, c);
    run(0.04);
    // The one-shot still had time left after 0.04 s, yet being cut short gives no line of its own:
    // only the channel's clip is recorded as stopped.
    EXPECT_EQ(actions(), (Lines{"play long1 loop", "oneShot short1 oneShot", "stop long1 loop"})) << k.name;
    // The record must still name the channel's path in the case where its object was destroyed.
    EXPECT_EQ(audio.records().back().channel, std::string("/") + k.name) << k.name;
  }
}

TEST_F(ChannelTest, PlayOnAwakeIsReadAtTheNextFrame) {
  auto& on = channel("On", true);
  on.clip = long1;
  auto& off = channel("Off", true);
  off.clip = long1;
  off.playOnAwake = false;  // turned off by code right after adding, as behaviours do
  EXPECT_FALSE(on.isPlaying());
  run(0.02);
  EXPECT_TRUE(on.isPlaying());
  EXPECT_FALSE(off.isPlaying());
  // Each enabling plays again.
  on.setEnabled(false);
  on.setEnabled(true);
  run(0.02);
  // Disabling records its stop at once, before the frame in which the channel plays again. The
  // channel whose flag was cleared in time leaves no line.
  EXPECT_EQ(actions(), (Lines{"play long1 once", "stop long1 once", "play long1 once"}));
}

TEST_F(ChannelTest, StopPauseAndClipChange) {
  auto& c = channel("C");
  c.clip = long1;
  c.play();
  run(0.1);
  c.pause();
  run(0.2);
  EXPECT_FALSE(c.isPlaying());
  EXPECT_TRUE(c.isPaused());
  // The 0.2 s spent paused do not count, so the time stays where the pause found it.
  EXPECT_NEAR(c.time(), 0.1, 1e-4);
  c.unPause();
  EXPECT_TRUE(c.isPlaying());
  c.clip = short1;  // another clip assigned while playing: the old one stops
  // Assigning the clip is a plain field write, so it takes a frame for the channel to notice. The
  // stop is then recorded under the old clip's name, long1.
  run(0.02);
  EXPECT_FALSE(c.isPlaying());
  c.play();
  c.stop();
  c.stop();  // an explicit stop is recorded even with nothing playing
  EXPECT_EQ(actions(), (Lines{"play long1 once", "pause long1 once", "unpause long1 once", "stop long1 once",
                              "play short1 once", "stop short1 once", "stop short1 "}));
}

TEST_F(ChannelTest, PlayingWithoutAClipOrWhileDisabled) {
  auto& c = channel("C");
  c.play();  // no clip: recorded, plays nothing
  EXPECT_FALSE(c.isPlaying());
  c.clip = short1;
  c.setEnabled(false);
  // Clears the log so that the count below covers just the two calls made while disabled.
  Log::clear();
  c.play();
  c.playOneShot(short1);
  EXPECT_FALSE(c.isPlaying());
  EXPECT_EQ(c.playingOneShots(), 0);
  // Playing while disabled logs one line per call and records nothing; the single record left is
  // the earlier play without a clip.
  EXPECT_EQ(Log::lines().size(), 2u);
  EXPECT_EQ(actions(), (Lines{"play  once"}));
  EXPECT_EQ(audio.recordsAsJson()[0]["clip"], nullptr);
}

TEST_F(ChannelTest, DeviceFollowsVolumeAndMuteAtOnce) {
  std::vector<FakeDevice::Voice> voices;
  audio.setBackend(std::make_unique<FakeDevice>(&voices));
  auto& c = channel("C");
  c.clip = long1;
  c.loop = true;
  c.volume = 0.5f;
  c.play();
  c.playOneShot(short1, 0.5f);
  // Must hold before the indexing below: voice 0 is the loop, voice 1 the one-shot.
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices[0].loop);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
  // A one-shot's own scale is multiplied by the channel's volume: 0.5 x 0.5 = 0.25, and after the
  // change to 0.8 it becomes 0.4.
  EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
  c.setVolume(0.8f);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);
  c.setMute(true);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.0f);
  c.mute = false;  // a plain field write reaches the device within the frame
  c.volume = 2.0f;  // and is held to 0..1
  run(0.02);
  EXPECT_FLOAT_EQ(voices[0].volume, 1.0f);
  c.stop();
  // Stopping the channel ends its one-shots on the device as well as its clip.
  EXPECT_TRUE(voices[0].stopped);
  EXPECT_TRUE(voices[1].stopped);
}

TEST_F(ChannelTest, OperationsByName) {
  auto& c = channel("C");
  c.clip = long1;
  EXPECT_TRUE(callOperation(c, "Play"));
  EXPECT_TRUE(c.isPlaying());
  EXPECT_TRUE(callOperation(c, "Stop"));
  EXPECT_FALSE(c.isPlaying());
  EXPECT_EQ(c.type().name, "AudioChannel");
  EXPECT_NE(c.type().findField("playOnAwake"), nullptr);
}

TEST_F(ChannelTest, RecordsAsJson) {
  world.createObject("Room");
  // Made as a child of the room, so that the recorded channel has to be the full path and not just
  // the object's name.
  auto& c = world.createObject("Tap", &world.findByPath("/Room")->node()).addComponent<AudioChannel>();
  c.playOnAwake = false;
  c.clip = long1;
  c.loop = true;
  c.volume = 0.3f;
  // Lets the world's clock reach 0.1 s first, so that the recorded time can be told from a default
  // of 0.
  run(0.1);
  c.play();
  auto j = audio.recordsAsJson();
  ASSERT_EQ(j.size(), 1u);
  EXPECT_NEAR(j[0]["time"].get<double>(), 0.1, 1e-4);
  EXPECT_EQ(j[0]["channel"], "/Room/Tap");
  EXPECT_EQ(j[0]["clip"], "long1");
  EXPECT_EQ(j[0]["mode"], "loop");
  EXPECT_EQ(j[0]["action"], "play");
  EXPECT_NEAR(j[0]["volume"].get<double>(), 0.3, 1e-6);
  EXPECT_EQ(j[0]["mute"], false);
}

// With the dummy driver the real mixer opens (or not); either way the game runs on.
TEST_F(ChannelTest, MixerBackendPlaysAndStops) {
  // Must come before the mixer is opened. The last argument, 0, keeps a driver already chosen in
  // the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto device = openMixerBackend(4);
  if (!device) GTEST_SKIP() << "no sound device";
  EXPECT_EQ(openMixerBackend(), nullptr);  // one at a time
  audio.setBackend(std::move(device));
  auto& c = channel("C");
  c.clip = long1;
  c.loop = true;
  c.play();
  for (int i = 0; i < 6; ++i) c.playOneShot(short1);  // more than the mixer has channels
  run(0.04);
  c.setVolume(0.2f);
  c.stop();
  run(0.02);
  EXPECT_FALSE(c.isPlaying());
  // Takes the backend out of the audio system, which closes it; until then a second one could not
  // be opened, as checked above.
  audio.setBackend(nullptr);
  auto again = openMixerBackend(4);  // closing frees the device for the next one
  EXPECT_NE(again, nullptr);
}

// A clip too long to make in the frame that plays it is not lost: the device starts it, once, in
// the frame its samples are complete, at the channel's volume then, paused if it was paused
// meanwhile. A short one-shot plays at once, and a sound stopped while waiting never starts.
TEST_F(ChannelTest, ALongClipStartsOnTheDeviceOnceItsSamplesAreMade) {
  std::vector<FakeDevice::Voice> voices;
  audio.setBackend(std::make_unique<FakeDevice>(&voices));
  AudioClipRef tune = AudioLibrary::fromRecipeText("tune", R"({"loop": true, "voices": [{"wave": "noise", "duration": 20}]})");
  AudioClipRef tune2 = AudioLibrary::fromRecipeText("tune2", R"({"voices": [{"wave": "noise", "duration": 20}]})");
  auto& music = channel("Music");
  music.clip = tune;
  music.loop = true;
  music.play();
  music.playOneShot(short1);
  ASSERT_EQ(voices.size(), 1u) << "the pop at once, the tune later";
  EXPECT_EQ(voices[0].clip, "short1");
  EXPECT_TRUE(music.isPlaying()) << "the game hears the tune from the start";
  auto& other = channel("Other");
  other.clip = tune2;
  other.play();
  other.stop();
  music.volume = 0.25f;
  music.pause();
  int frames = 0;
  // The samples are made by running frames, so the loop has to step the world. The limit of 1000
  // frames, 20 s of game time, makes a clip that never completes fail the test instead of hanging
  // it.
  while (!(tune->synthesised() && tune2->synthesised()) && frames < 1000) {
    run(0.02);
    ++frames;
  }
  ASSERT_TRUE(tune->synthesised());
  // More than one frame shows that the work was spread out and that the wait was really put to the
  // test.
  EXPECT_GT(frames, 1);
  run(0.02);
  // The two voices are the pop and the tune. The volume and pause set during the wait are checked
  // on the tune below, as it must start with them and not with those of the moment it was played.
  ASSERT_EQ(voices.size(), 2u) << "stopped before its samples were made, the other never reaches the device";
  EXPECT_EQ(voices[1].clip, "tune");
  EXPECT_TRUE(voices[1].loop);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
  EXPECT_TRUE(voices[1].paused);
  music.stop();
}
