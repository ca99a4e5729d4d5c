// Synthesis: determinism, lengths, envelopes, note timing and recipe faults.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth.h"

using namespace playrooms;
using json = nlohmann::json;

namespace {

// Checks synthesis from recipe text to finished samples. Several tests send a JSON recipe through
// render and then measure the clip's length, or its loudest sample within a time window. Others
// call the parser, envelope, note or schedule functions directly and compare them with worked
// numbers. The last test drives a Synthesis by hand, running it until no work is left and only
// then taking its samples, which must equal those made in one go.
Pcm render(const char* text) { return synthesise(parseRecipe(json::parse(text))); }

// Rounds to the nearest frame: a product that lands a hair under a whole number would lose a frame
// if it were cut off.
size_t frameAt(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

// Loudest sample in [from, to) seconds, 0..1.
double peak(const Pcm& pcm, double from, double to) {
  double p = 0;
  // The end is clamped to the clip, so a window may run past it. A window wholly outside the clip
  // gives 0, the same answer as silence.
  for (size_t i = frameAt(from); i < std::min(frameAt(to), pcm.frames()); ++i)
    p = std::max(p, std::abs(pcm.samples[i] / 32767.0));
  return p;
}

// Shared by the determinism and slicing tests, so it mixes many features in one clip. The noise
// voice matters most: a generator seeded differently on each run would show up there. The music is
// one beat at 150 bpm, 0.4 s.
const char* kEverything = R"({
  "channels": 2,
  "voices": [
    {"wave": "noise", "duration": 0.1, "pan": -0.5, "filter": {"type": "lowpass", "cutoff": 900, "cutoffTo": 3000}},
    {"wave": "saw", "start": 0.05, "frequency": "A3", "duration": 0.2, "sweep": {"to": 330, "curve": "easeIn"},
     "vibrato": {"rate": 6, "depth": 0.5}, "tremolo": {"rate": 4, "depth": 0.3}},
    {"wave": "square", "duty": 0.3, "frequency": 200, "duration": 0.1, "filter": {"type": "highpass", "cutoff": 400}}
  ],
  "music": {"tempo": 150, "tracks": [{"notes": "C4:0.5 E4+G4:0.5", "instrument": {"wave": "triangle", "detune": 12}}]}
})";

}  // namespace

TEST(Synth, SameRecipeGivesSameSamples) {
  Pcm a = render(kEverything), b = render(kEverything);
  // Two empty clips would also compare equal, so the length is checked first; the peak below rules
  // out two silent ones.
  ASSERT_GT(a.samples.size(), 1000u);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(a.channels, 2);
  EXPECT_GT(peak(a, 0, a.duration()), 0.05);
}

// A voice ends at start + duration + release, so the second case gives 0.5 + 0.25 + 0.25 = 1.0.
// Music lasts beats * 60 / tempo: 6 beats at 120 bpm are 3.0 s.
TEST(Synth, ClipLengths) {
  struct Case {
    const char* recipe;
    double seconds;
  } cases[] = {
      // held duration plus release
      {R"({"voices": [{"duration": 0.2, "envelope": {"release": 0.1}}]})", 0.3},
      // the latest ending voice decides
      {R"({"voices": [{"duration": 0.1}, {"start": 0.5, "duration": 0.25, "envelope": {"release": 0.25}}]})", 1.0},
      // a loop lasts its held time: the release wraps onto the start
      {R"({"loop": true, "voices": [{"duration": 1.5, "envelope": {"release": 0.4}}]})", 1.5},
      {R"({"length": 0.75, "voices": [{"duration": 0.1}]})", 0.75},
      // 6 beats at 120 bpm, looping
      {R"({"loop": true, "music": {"tempo": 120, "tracks": [{"notes": "C4:2 R:2 G4:2", "instrument": {}}]}})", 3.0},
      // not looping: the last note's release rings on past the last beat
      {R"({"music": {"tempo": 60, "tracks": [{"notes": "C4:1", "legato": 1,
           "instrument": {"envelope": {"release": 0.5}}}]}})", 1.5},
  };
  for (const Case& c : cases) {
    Pcm pcm = render(c.recipe);
    // A clip holds whole frames, so its length may be one frame off; the extra hundredth takes up
    // floating-point error.
    EXPECT_NEAR(pcm.duration(), c.seconds, 1.01 / kSampleRate) << c.recipe;
  }
}

TEST(Synth, EnvelopePoints) {
  // The fields are attack, decay, sustain level and release.
  Envelope e{0.1, 0.2, 0.5, 0.4};
  struct Case {
    // The time t counts from the note's start, not from its release. With held 1.0, t 1.2 is 0.2 s
    // into the 0.4 s release, so the level has halved from 0.5 to 0.25.
    double held, t, level;
  } cases[] = {
      {1.0, 0.0, 0.0},  {1.0, 0.05, 0.5}, {1.0, 0.1, 1.0}, {1.0, 0.2, 0.75}, {1.0, 0.3, 0.5},
      {1.0, 0.9, 0.5},  {1.0, 1.2, 0.25}, {1.0, 1.4, 0.0}, {1.0, 5.0, 0.0},
      // released during the attack: falls from where it got to
      {0.05, 0.05, 0.5}, {0.05, 0.25, 0.25}, {0.05, 0.45, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(envelopeLevel(e, c.held, c.t), c.level, 1e-9) << "held " << c.held << " t " << c.t;
  // Stages of zero length must jump, not divide by zero: full level at the very start, nothing at
  // the moment of release. A NaN would fail both checks.
  EXPECT_DOUBLE_EQ(envelopeLevel(Envelope{0, 0, 1, 0}, 0.5, 0), 1.0);
  EXPECT_DOUBLE_EQ(envelopeLevel(Envelope{0, 0, 1, 0}, 0.5, 0.5), 0.0);
}

TEST(Synth, RenderedClipStartsAndEndsSilent) {
  Pcm pcm = render(R"({"voices": [{"wave": "saw", "frequency": 300, "duration": 0.2,
                       "envelope": {"attack": 0.05, "release": 0.1}}]})");
  EXPECT_EQ(pcm.samples.front(), 0);
  EXPECT_EQ(pcm.samples.back(), 0);
  // The window opens as the 0.05 s attack ends, so the silent ends are not those of a silent clip.
  EXPECT_GT(peak(pcm, 0.05, 0.2), 0.3);
}

TEST(Synth, NoteNames) {
  struct Case {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440}, {"C4", 261.6256}, {"a5", 880}, {"F#3", 184.9972}, {"Bb2", 116.5409}, {"C-1", 8.1758}};
  // Equal temperament from A4 = 440: C4 is nine semitones lower, 440 * 2^(-9/12) = 261.6256.
  // Lower-case letters and negative octaves are accepted.
  for (const Case& c : cases) EXPECT_NEAR(noteFrequency(c.name), c.hz, 1e-3) << c.name;
  // Rejected in turn: empty, a letter past G, no octave, a sharp without an octave, a stray
  // character, a two-digit octave.
  for (const char* bad : {"", "H4", "C", "C#", "Cx4", "C10"}) EXPECT_THROW(noteFrequency(bad), RecipeError) << bad;
}

TEST(Synth, NotesStartOnTheirBeats) {
  MusicTrack track;
  track.notes = {"C4:1", "R:0.5", "E4+G4:0.5", "C5"};
  track.legato = 0.5;
  double beats = 0;
  auto notes = scheduleNotes(track, 120, &beats);
  // C5 gives no length and counts as one beat: 1 + 0.5 + 0.5 + 1 = 3. The rest takes time but adds
  // no note, while the chord adds two.
  EXPECT_DOUBLE_EQ(beats, 3.0);
  ASSERT_EQ(notes.size(), 4u);
  // A beat is 0.5 s at 120 bpm, so the chord on beat 1.5 starts at 0.75 s. Legato 0.5 holds each
  // note for half its length: 0.25 s for a whole beat, 0.125 s for half a beat.
  double starts[] = {0.0, 0.75, 0.75, 1.0}, held[] = {0.25, 0.125, 0.125, 0.25};
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_DOUBLE_EQ(notes[i].start, starts[i]) << i;
    EXPECT_DOUBLE_EQ(notes[i].held, held[i]) << i;
  }
  EXPECT_NEAR(notes[2].frequency, noteFrequency("G4"), 1e-9);

  // The same timing in the samples: sound while a note is held, silence in the rest.
  Pcm pcm = render(R"({"music": {"tempo": 120, "tracks": [{"notes": "C4:1 R:1 E4:1", "legato": 0.5,
                       "instrument": {"envelope": {"attack": 0.01, "release": 0.05}}}]}})");
  EXPECT_GT(peak(pcm, 0.02, 0.25), 0.3);
  // Held to 0.25 s and released over 0.05 s, the first note is gone by 0.30 s. The window starts
  // just after that and stops where the third beat begins.
  EXPECT_EQ(peak(pcm, 0.31, 1.0), 0.0);
  EXPECT_GT(peak(pcm, 1.02, 1.25), 0.3);
  EXPECT_EQ(peak(pcm, 1.31, 1.5), 0.0);
}

TEST(Synth, LoopTailWrapsOntoTheStart) {
  // A note late in the loop rings past the end; its release must sound at the start, where
  // nothing else plays.
  Pcm pcm = render(R"({"loop": true, "length": 1.0, "voices": [
                       {"start": 0.9, "duration": 0.1, "envelope": {"attack": 0, "release": 0.2}}]})");
  EXPECT_EQ(pcm.frames(), frameAt(1.0));  // exactly the loop, no extra sample
  EXPECT_GT(peak(pcm, 0.0, 0.1), 0.1);
  // The wrapped release covers 0 to 0.2 s and the voice starts again at 0.9 s; between them the
  // samples must be exactly zero.
  EXPECT_EQ(peak(pcm, 0.25, 0.9), 0.0);
}

TEST(Synth, PanPlacesAVoiceInTheStereoField) {
  Pcm pcm = render(R"({"channels": 2, "voices": [{"duration": 0.1, "pan": -1}]})");
  int16_t left = 0, right = 0;
  for (size_t i = 0; i < pcm.frames(); ++i) {
    // Stereo samples are interleaved, left before right in each frame.
    left = std::max<int16_t>(left, pcm.samples[2 * i]);
    right = std::max<int16_t>(right, pcm.samples[2 * i + 1]);
  }
  EXPECT_GT(left, 10000);
  EXPECT_LE(right, 1);
}

TEST(Synth, RecipeFaultsNameTheirPlace) {
  struct Case {
    const char* recipe;
    const char* message;
  } cases[] = {
      {R"({})", "needs \"voices\" or \"music\""},
      {R"({"voices": [{"wave": "sine"}, {"wave": "sawtooth"}]})", "voices[1].wave: unknown \"sawtooth\""},
      {R"({"voices": [{"envelope": {"atack": 0.1}}]})", "voices[0].envelope.atack: unknown key"},
      {R"({"voices": [{"duration": -1}]})", "voices[0].duration: must be between"},
      {R"({"voices": [{"duration": 1e9}]})", "voices[0].duration: must be between"},
      {R"({"voices": [{"frequency": "Q4"}]})", "voices[0].frequency: bad note"},
      {R"({"voices": [{"sweep": {"curve": "linear"}}]})", "voices[0].sweep: needs \"to\""},
      {R"({"voices": "x"})", "voices: expected an array"},
      {R"({"channels": 3, "voices": []})", "channels: must be between"},
      {R"({"music": {"tracks": [{"notes": "C4:1 D4:zero", "instrument": {}}]}})", "music.tracks[0].notes: note \"D4:zero\""},
      {R"({"music": {"tracks": [{"notes": "C4", "instrument": {"start": 1}}]}})", "music.tracks[0].instrument.start: unknown key"},
  };
  for (const Case& c : cases) {
    try {
      parseRecipe(json::parse(c.recipe));
      // Reached only when the parser throws nothing. Another kind of exception passes the catch
      // below and fails the test by itself.
      ADD_FAILURE() << "accepted " << c.recipe;
    } catch (const RecipeError& e) {
      // Matches part of the message, so the limits after "must be between" can change without
      // breaking the cases.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Made a slice at a time, whatever the slice, a clip has exactly the samples made at once: loops
// wrapping their tails, voices cut off by a fixed length, stereo music.
TEST(Synth, SlicedSynthesisGivesTheSameSamples) {
  const char* recipes[] = {
      kEverything,
      R"({"loop": true, "length": 1.0, "voices": [{"start": 0.9, "duration": 0.1, "envelope": {"release": 0.2}}]})",
      R"({"length": 0.1, "voices": [{"wave": "noise", "duration": 0.5}, {"duration": 0.05}]})",
  };
  for (const char* text : recipes) {
    Recipe recipe = parseRecipe(json::parse(text));
    Pcm whole = synthesise(recipe);
    // From one unit at a time to a slice that may take the whole clip in one call; 333 makes the
    // cuts fall at uneven places.
    for (size_t slice : {1, 333, 4096, 1 << 20}) {
      SCOPED_TRACE(std::string(text).substr(0, 60) + " in slices of " + std::to_string(slice));
      Synthesis synthesis(recipe);
      // Read before the first run, because running uses the work up.
      const size_t work = synthesis.workLeft();
      // Counts only the calls that left work over, so a slice that finishes the clip at once
      // leaves it at 0.
      size_t runs = 0;
      while (!synthesis.run(slice)) ++runs;
      EXPECT_EQ(synthesis.workLeft(), 0u);
      if (slice < work) {
        EXPECT_GT(runs, 0u) << "a slice smaller than the clip leaves work for later";
      }
      EXPECT_EQ(synthesis.finish().samples, whole.samples);
    }
  }
}
