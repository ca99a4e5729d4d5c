// Loudness and pitch, measured from rendered samples: the meter against known signals, then
// every shipped recipe against the level of its kind, and every character's voices against the
// pitch range of its age.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/loudness.h"

using namespace playrooms;

namespace {

constexpr double kPi = 3.14159265358979323846;

// `seconds` of a sine at `hz` whose peak is `amplitude` (of full scale), then `silence` seconds.
Pcm sine(double hz, double amplitude, double seconds, double silence = 0) {
  Pcm pcm;
  const size_t on = static_cast<size_t>(seconds * pcm.sampleRate), off = static_cast<size_t>(silence * pcm.sampleRate);
  for (size_t i = 0; i < on + off; ++i)
    pcm.samples.push_back(i < on ? static_cast<int16_t>(std::lround(32767 * amplitude * std::sin(2 * kPi * hz * i / pcm.sampleRate))) : 0);
  return pcm;
}

TEST(Loudness, TheMeterReadsKnownSignalsAsTheStandardDoes) {
  // A full-scale 1 kHz sine reads -3.01 LUFS; the level follows the amplitude.
  EXPECT_NEAR(integratedLoudness(sine(1000, 1.0, 3)), -3.01, 0.05);
  EXPECT_NEAR(integratedLoudness(sine(1000, 0.1, 3)), -23.01, 0.05);
  EXPECT_NEAR(samplePeak(sine(1000, 0.1, 3)), -20.0, 0.01);
  // Silence after the sound is gated away (ungated, two seconds of it would take 3 LU off); only
  // the blocks over the sound's end count, in part.
  EXPECT_NEAR(integratedLoudness(sine(1000, 0.1, 2, 2)), -23.01, 0.5);
  // K-weighting: 40 Hz counts for less than 1 kHz, 4 kHz for a little more.
  EXPECT_LT(integratedLoudness(sine(40, 0.1, 3)), -23.5);
  EXPECT_GT(integratedLoudness(sine(4000, 0.1, 3)), -23.0);
  // A click shorter than one 400 ms block is measured over its own length.
  EXPECT_NEAR(integratedLoudness(sine(1000, 0.1, 0.05)), -23.01, 0.1);
  EXPECT_TRUE(std::isinf(integratedLoudness(sine(1000, 0, 1))));
}

TEST(Loudness, TheFundamentalIsFoundByAutocorrelation) {
  for (double hz : {110.0, 220.0, 523.0, 880.0}) {
    SCOPED_TRACE(hz);
    PitchTrack t = pitchTrack(sine(hz, 0.5, 0.5));
    ASSERT_FALSE(t.hz.empty());
    EXPECT_NEAR(t.percentile(0.5), hz, hz * 0.02);
  }
  // Rich in harmonics (a saw), the period is still the fundamental's, not an octave off.
  AudioClipRef saw = AudioLibrary::fromRecipeText(
      "sounds/saw.sound.json", R"({"voices": [{"wave": "saw", "frequency": 180, "duration": 0.5, "volume": 0.5}]})");
  EXPECT_NEAR(pitchTrack(saw->pcm()).percentile(0.5), 180, 4);
  EXPECT_TRUE(pitchTrack(sine(440, 0, 0.5)).hz.empty()) << "silence has no pitch";
}

// The levels every recipe is mixed to. Effects and voices sit together; music sits under them so
// that a tap is always heard over the tune.
constexpr double kEffectsTarget = -16, kMusicTarget = -23, kTolerance = 2, kPeakLimit = -1;

std::vector<std::string> shippedRecipes() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator("assets/sounds"))
    if (e.path().string().ends_with(".sound.json")) out.push_back("sounds/" + e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Loudness, EveryRecipeIsMixedToTheLevelOfItsKind) {
  const std::vector<std::string> recipes = shippedRecipes();
  ASSERT_GT(recipes.size(), 50u);
  std::map<SoundKind, int> kinds;
  for (const std::string& path : recipes) {
    SCOPED_TRACE(path);
    AudioClipRef clip = AudioLibrary::load(path);
    ASSERT_FALSE(clip->missing) << clip->problem;
    const double lufs = integratedLoudness(clip->pcm()), peak = samplePeak(clip->pcm());
    const double target = clip->kind == SoundKind::Music ? kMusicTarget : kEffectsTarget;
    EXPECT_NEAR(lufs, target, kTolerance) << "integrated loudness, LUFS";
    EXPECT_LE(peak, kPeakLimit) << "sample peak, dBFS";
    ++kinds[clip->kind];
  }
  EXPECT_GT(kinds[SoundKind::Voice], 10) << "the characters' voices say they are voices";
  EXPECT_GE(kinds[SoundKind::Music], 5) << "the tunes say they are music";
  static_assert(kMusicTarget + kTolerance < kEffectsTarget - kTolerance, "music stays under every effect");
}

// Each character's voice stays in the pitch range of its age, from the toddler's high one down to
// the grandpa's; the middle 80 % of every voiced frame must lie in it.
TEST(Loudness, EachCharactersVoicesKeepToThePitchOfItsAge) {
  struct Age {
    const char* who;
    double low, high;  // Hz
  };
  const Age ages[] = {{"toddler", 500, 950}, {"girl", 300, 700}, {"boy", 300, 700}, {"grandma", 200, 380}, {"grandpa", 140, 280}};
  std::map<std::string, double> median;
  for (const Age& age : ages) {
    std::vector<double> all;
    for (const char* sound : {"giggle", "ooh", "hum"}) {
      const std::string path = std::string("sounds/voice_") + age.who + "_" + sound + ".sound.json";
      SCOPED_TRACE(path);
      PitchTrack t = pitchTrack(AudioLibrary::load(path)->pcm());
      ASSERT_GT(t.hz.size(), 10u) << "a voice has a pitch";
      EXPECT_GE(t.percentile(0.1), age.low);
      EXPECT_LE(t.percentile(0.9), age.high);
      all.insert(all.end(), t.hz.begin(), t.hz.end());
    }
    median[age.who] = PitchTrack{all}.percentile(0.5);
  }
  EXPECT_GT(median["toddler"], median["girl"]);
  EXPECT_GT(median["toddler"], median["boy"]);
  EXPECT_GT(median["boy"], median["grandma"]);
  EXPECT_GT(median["girl"], median["grandma"]);
  EXPECT_GT(median["grandma"], median["grandpa"]);
}

}  // namespace
