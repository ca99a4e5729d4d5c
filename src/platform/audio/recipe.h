// Sound recipes: the small JSON descriptions from which clips are synthesised at load, so the
// repository holds no binary audio. The format is documented in docs/audio-format.md.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace playrooms {

// A recipe that cannot be read. detail() names the JSON path of the fault ("voices[1].wave: ...")
// or, for malformed JSON, its line and column; what() puts the file in front when it is known:
// "sounds/pop.sound.json: voices[1].wave: ..." or "sounds/pop.sound.json:3:14: ...".
class RecipeError : public std::runtime_error {
 public:
  explicit RecipeError(const std::string& what) : std::runtime_error(what), detail_(what) {}
  RecipeError(const std::string& file, const std::string& detail, const std::string& what)
      : std::runtime_error(what), file_(file), detail_(detail) {}
  const std::string& file() const { return file_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string file_;
  std::string detail_;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class SweepCurve { Linear, Exponential, EaseIn, EaseOut };
enum class FilterType { None, LowPass, HighPass, BandPass };
// What a sound is to the ear, for its loudness: effects and voices sit at one level, music under
// them (docs/audio-format.md gives the targets).
enum class SoundKind { Effect, Voice, Music };

struct Envelope {
  double attack = 0.005;  // seconds from 0 to full level
  double decay = 0.0;     // seconds from full level down to sustain
  double sustain = 1.0;   // level held until the voice's duration ends
  double release = 0.05;  // seconds from the level at release down to 0, after the duration
};

struct Voice {
  Wave wave = Wave::Sine;
  double start = 0;        // seconds into the clip
  double duration = 0.2;   // held time; the release follows it
  double frequency = 440;  // Hz
  double duty = 0.5;       // square waves: fraction of the period spent high
  // Pitch sweep from `frequency` to `sweepTo` over `sweepTime` seconds (0: the held duration).
  bool sweep = false;
  double sweepTo = 440;
  double sweepTime = 0;
  SweepCurve sweepCurve = SweepCurve::Exponential;
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1 of the level
  Envelope envelope;
  FilterType filter = FilterType::None;
  double cutoff = 1000, cutoffTo = -1;  // Hz; cutoffTo >= 0 sweeps linearly over the whole voice
  double q = 0.707;
  double volume = 0.5;
  double pan = 0;          // -1 left .. 1 right (stereo clips only)
  double detune = 0;       // semitones, for instrument layers
  unsigned seed = 1;       // noise generator
  double length() const { return duration + envelope.release; }
};

struct MusicTrack {
  std::vector<Voice> instrument;  // layers played for every note; frequency and timing come from notes
  std::vector<std::string> notes; // "C4:1", "Eb3+G3:0.5", "R:2" (beats)
  double volume = 1;
  double legato = 0.85;           // fraction of a note's beats it is held before release
};

struct Music {
  double tempo = 120;  // beats per minute
  std::vector<MusicTrack> tracks;
};

struct Recipe {
  SoundKind kind = SoundKind::Effect;
  int channels = 1;
  double volume = 1;
  bool loop = false;   // tails past the end wrap onto the start so the clip loops seamlessly
  double length = -1;  // seconds; < 0: as long as its voices and notes
  std::vector<Voice> voices;
  bool hasMusic = false;
  Music music;
};

// One note of a track, resolved to time and pitch.
struct NoteEvent {
  double start = 0;     // seconds
  double held = 0;      // seconds before release
  double frequency = 0; // Hz
};

constexpr int kSampleRate = 44100;
// Longest clip a recipe may ask for; a typo must not allocate gigabytes.
constexpr double kMaxClipSeconds = 120;

Recipe parseRecipe(const nlohmann::json& j);
// Parses a recipe file's text. Every fault, malformed JSON and numbers beyond double range
// included, is a RecipeError naming `file` and the place.
Recipe parseRecipeText(const std::string& text, const std::string& file);
// "A4" = 440 Hz, "C4" middle C, sharps "F#3", flats "Bb2"; octaves -1 to 9. Throws RecipeError
// when unreadable.
double noteFrequency(const std::string& name);
// Every note of a track in time order; rests leave gaps. `beats` receives the track's length.
std::vector<NoteEvent> scheduleNotes(const MusicTrack& track, double tempo, double* beats = nullptr);

}  // namespace playrooms
