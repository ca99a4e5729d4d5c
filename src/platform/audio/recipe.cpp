/*
 * Turns JSON sound recipes into Recipe values, and note names into frequencies. Text goes from
 * parseRecipeText through the JSON library to parseRecipe, which hands voices and instrument
 * layers to readVoice and test-schedules each track with scheduleNotes. The small readers at the
 * top carry a path such as "voices[1].filter" along with the value, so that a fault can say where
 * it lies. The first fault ends the parse with a RecipeError; the outermost function adds the file
 * name. No state is kept between calls.
 */
#include "platform/audio/recipe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <set>

namespace playrooms {

namespace {

using json = nlohmann::json;

// An empty `where` means the top level of the recipe, which gets no prefix. Being noreturn, it can
// end functions that must return a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw RecipeError((where.empty() ? std::string() : where + ": ") + what);
}

std::string at(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// Unknown keys are errors: a misspelt "atack" would otherwise pass silently.
void onlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
  // This has to come first: contains() is false for anything but an object, so "envelope": 5 would
  // otherwise read as an envelope with every key left out.
  if (!j.is_object()) fail(where, "expected an object");
  std::set<std::string> allowed(keys.begin(), keys.end());
  // Any object checked here may carry a "description"; its value is never looked at.
  allowed.insert("description");
  for (auto& [key, value] : j.items())
    if (!allowed.count(key)) fail(at(where, key), "unknown key");
}

// The fallback is returned without a range check, so a caller can pass one outside [lo, hi] to
// mark a key as absent, as "length" and "cutoffTo" do with -1. A key that is present with null is
// an error, not an absent key.
double number(const json& j, const std::string& key, const std::string& where, double fallback, double lo, double hi) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  if (!v.is_number()) fail(at(where, key), "expected a number");
  double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi)
    fail(at(where, key), "must be between " + json(lo).dump() + " and " + json(hi).dump());
  return d;
}

bool boolean(const json& j, const std::string& key, const std::string& where, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) fail(at(where, key), "expected true or false");
  return j[key].get<bool>();
}

// Maps a name to its enum value by exact, case-sensitive match. The names passed over are gathered
// on the way, so when none matches the error can list them all.
template <class E>
E named(const json& j, const std::string& key, const std::string& where, E fallback,
        std::initializer_list<std::pair<const char*, E>> names) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) fail(at(where, key), "expected a name");
  std::string s = j[key].get<std::string>();
  std::string options;
  for (auto& [n, e] : names) {
    if (s == n) return e;
    options += (options.empty() ? "" : ", ") + std::string(n);
  }
  fail(at(where, key), "unknown \"" + s + "\" (one of " + options + ")");
}

double frequencyOf(const json& v, const std::string& where) {
  if (v.is_number()) {
    double f = v.get<double>();
    // Both ends are excluded, so 0 Hz is refused. The negated form also refuses NaN, which fails
    // every comparison.
    if (!(f > 0 && f < 20000)) fail(where, "frequency must be between 0 and 20000 Hz");
    return f;
  }
  if (v.is_string()) {
    try {
      return noteFrequency(v.get<std::string>());
    } catch (const RecipeError& e) {
      // noteFrequency knows only the name it was given, so its error is thrown again with the JSON
      // path in front.
      fail(where, e.what());
    }
  }
  fail(where, "expected Hz or a note name like \"C4\"");
}

// The values already in `e` serve as the fallbacks, so a recipe that gives only "release" keeps
// the other defaults.
void readEnvelope(const json& j, const std::string& where, Envelope& e) {
  onlyKeys(j, where, {"attack", "decay", "sustain", "release"});
  e.attack = number(j, "attack", where, e.attack, 0, 60);
  e.decay = number(j, "decay", where, e.decay, 0, 60);
  e.sustain = number(j, "sustain", where, e.sustain, 0, 1);
  e.release = number(j, "release", where, e.release, 0, 60);
}

// `timed`: a sound effect voice (start, duration, frequency) rather than an instrument layer.
Voice readVoice(const json& j, const std::string& where, bool timed) {
  // The two key lists keep the uses apart: a layer with "duration" or "frequency" is refused,
  // since the notes supply those, and so is a timed voice with "detune".
  if (timed)
    onlyKeys(j, where, {"wave", "start", "duration", "frequency", "duty", "sweep", "vibrato", "tremolo",
                        "envelope", "filter", "volume", "pan", "seed"});
  else
    onlyKeys(j, where, {"wave", "duty", "sweep", "vibrato", "tremolo", "envelope", "filter", "volume", "pan",
                        "seed", "detune"});
  Voice v;
  v.wave = named<Wave>(j, "wave", where, Wave::Sine,
                       {{"sine", Wave::Sine},
                        {"square", Wave::Square},
                        {"triangle", Wave::Triangle},
                        {"saw", Wave::Saw},
                        {"noise", Wave::Noise}});
  if (timed) {
    v.start = number(j, "start", where, 0, 0, kMaxClipSeconds);
    v.duration = number(j, "duration", where, v.duration, 0, kMaxClipSeconds);
    if (j.contains("frequency")) v.frequency = frequencyOf(j["frequency"], at(where, "frequency"));
  }
  v.duty = number(j, "duty", where, v.duty, 0.01, 0.99);
  if (j.contains("sweep")) {
    std::string w = at(where, "sweep");
    const json& s = j["sweep"];
    onlyKeys(s, w, {"to", "time", "curve"});
    // Checked by hand because a layer's "to" would otherwise fall back to 0 semitones, a sweep
    // that goes nowhere.
    if (!s.contains("to")) fail(w, "needs \"to\"");
    v.sweep = true;
    if (timed) {
      // For a timed voice the target is absolute, in Hz or as a note name; code that uses sweepTo
      // has to know which of the two kinds of voice it holds.
      v.sweepTo = frequencyOf(s["to"], at(w, "to"));
    } else {
      // Instruments sweep relative to the note: "to" is in semitones.
      v.sweepTo = number(s, "to", w, 0, -96, 96);
    }
    v.sweepTime = number(s, "time", w, 0, 0, kMaxClipSeconds);
    v.sweepCurve = named<SweepCurve>(s, "curve", w, SweepCurve::Exponential,
                                     {{"linear", SweepCurve::Linear},
                                      {"exponential", SweepCurve::Exponential},
                                      {"easeIn", SweepCurve::EaseIn},
                                      {"easeOut", SweepCurve::EaseOut}});
  }
  if (j.contains("vibrato")) {
    std::string w = at(where, "vibrato");
    onlyKeys(j["vibrato"], w, {"rate", "depth"});
    // These fallbacks differ from Voice's own zeros: an empty "vibrato": {} switches on 5 Hz at
    // 0.3 semitones, while leaving the key out keeps it off. Tremolo works the same way.
    v.vibratoRate = number(j["vibrato"], "rate", w, 5, 0, 100);
    v.vibratoDepth = number(j["vibrato"], "depth", w, 0.3, 0, 24);
  }
  if (j.contains("tremolo")) {
    std::string w = at(where, "tremolo");
    onlyKeys(j["tremolo"], w, {"rate", "depth"});
    v.tremoloRate = number(j["tremolo"], "rate", w, 5, 0, 100);
    v.tremoloDepth = number(j["tremolo"], "depth", w, 0.5, 0, 1);
  }
  if (j.contains("envelope")) readEnvelope(j["envelope"], at(where, "envelope"), v.envelope);
  if (j.contains("filter")) {
    std::string w = at(where, "filter");
    const json& f = j["filter"];
    onlyKeys(f, w, {"type", "cutoff", "cutoffTo", "q"});
    // The presence of "filter" is what turns filtering on: without a "type" it is a low pass, not
    // FilterType::None.
    v.filter = named<FilterType>(f, "type", w, FilterType::LowPass,
                                 {{"lowpass", FilterType::LowPass},
                                  {"highpass", FilterType::HighPass},
                                  {"bandpass", FilterType::BandPass}});
    v.cutoff = number(f, "cutoff", w, v.cutoff, 10, 20000);
    // -1 lies outside the accepted range, so it can only mean that the key was left out and the
    // cutoff stays put.
    v.cutoffTo = number(f, "cutoffTo", w, -1, 10, 20000);
    v.q = number(f, "q", w, v.q, 0.1, 20);
  }
  v.volume = number(j, "volume", where, v.volume, 0, 4);
  v.pan = number(j, "pan", where, 0, -1, 1);
  // The upper limit is the largest 32-bit unsigned value. number() checks it before the cast,
  // because converting an out-of-range double to unsigned is undefined.
  v.seed = static_cast<unsigned>(number(j, "seed", where, 1, 0, 4294967295.0));
  // A seed of 1.5 passes the range check and is cut to 1 above, so it is caught here. 1.0 is
  // refused too, as the library stores it as a floating-point number.
  if (j.contains("seed") && !j["seed"].is_number_integer()) fail(at(where, "seed"), "expected a whole number");
  if (!timed) v.detune = number(j, "detune", where, 0, -48, 48);
  return v;
}

// Only splits the text into tokens; pitches and beats are checked later by scheduleNotes.
std::vector<std::string> readNotes(const json& j, const std::string& where) {
  std::vector<std::string> out;
  if (j.is_string()) {
    // "C4:1 E4:1 G4:2": whitespace separated.
    std::string s = j.get<std::string>(), word;
    // The added space ends the last word, which would otherwise never be pushed.
    for (char c : s + " ") {
      // Commas and bar lines separate as well, so "C4:1 | E4:1" gives two tokens. Runs of
      // separators leave no empty ones.
      if (c == ' ' || c == '\t' || c == '\n' || c == ',' || c == '|') {
        if (!word.empty()) out.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_string()) fail(where + "[" + std::to_string(i) + "]", "expected a note like \"C4:1\"");
      // Array entries are not split: "C4:1 E4:1" as one entry stays one token, and scheduleNotes
      // refuses its beats.
      out.push_back(j[i].get<std::string>());
    }
  } else {
    fail(where, "expected a string of notes or an array of notes");
  }
  return out;
}

}  // namespace

double noteFrequency(const std::string& name) {
  static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) throw RecipeError("bad note \"" + name + "\"");
  // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
  // can hold.
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw RecipeError("bad note \"" + name + "\"");
  int semitone = offsets[letter - 'A'];
  // Starting after the letter lets "bb2" read as B flat. Accidentals add up, so "C##4" is D4.
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  if (i >= name.size()) throw RecipeError("note \"" + name + "\" has no octave");
  int octave = 0;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  // Catches a sign with no digits after it, as in "C-".
  if (i >= name.size()) throw RecipeError("bad note \"" + name + "\"");
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') throw RecipeError("bad note \"" + name + "\"");
    // Stops before the number can overflow; anything this large is out of range anyway.
    if (octave < 100) octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  if (octave > 9) throw RecipeError("note \"" + name + "\" is too high (octaves go up to 9)");
  if (octave < -1) throw RecipeError("note \"" + name + "\" is too low (octaves go down to -1)");
  // Octave -1 starts at 0, so A4 is 5 * 12 + 9 = 69. The semitone may fall outside 0 to 11: "Cb4"
  // is 60 - 1 = 59, the same as B3.
  int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<NoteEvent> scheduleNotes(const MusicTrack& track, double tempo, double* beats) {
  const double secondsPerBeat = 60.0 / tempo;
  double beat = 0;
  std::vector<NoteEvent> out;
  for (const std::string& token : track.notes) {
    auto colon = token.find(':');
    std::string pitch = token.substr(0, colon);
    double length = 1;
    if (colon != std::string::npos) {
      std::string b = token.substr(colon + 1);
      char* end = nullptr;
      length = std::strtod(b.c_str(), &end);
      // The number must use up the whole text, so "1x" fails. NaN fails the negated comparison and
      // infinity the limit of 64.
      if (b.empty() || *end != '\0' || !(length > 0) || length > 64)
        throw RecipeError("note \"" + token + "\": beats must be a number above 0");
    }
    // A rest makes no event and only moves the position on. It has to be the whole pitch: "C4+R"
    // sends "R" to noteFrequency, which throws.
    if (pitch != "R" && pitch != "r" && pitch != "rest") {
      size_t from = 0;
      // The <= lets an empty last part through to noteFrequency, so "C4+" and ":1" are refused
      // instead of losing a note.
      while (from <= pitch.size()) {
        size_t plus = pitch.find('+', from);
        std::string one = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        out.push_back({beat * secondsPerBeat, length * secondsPerBeat * track.legato, noteFrequency(one)});
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
    }
    // Moves on by the full length, not the held time, so legato shortens a note without shifting
    // the next one.
    beat += length;
  }
  if (beats) *beats = beat;
  return out;
}

Recipe parseRecipe(const nlohmann::json& j) {
  onlyKeys(j, "", {"kind", "channels", "volume", "loop", "length", "voices", "music"});
  Recipe r;
  r.kind = named(j, "kind", "", SoundKind::Effect,
                 {{"effect", SoundKind::Effect}, {"voice", SoundKind::Voice}, {"music", SoundKind::Music}});
  r.channels = static_cast<int>(number(j, "channels", "", 1, 1, 2));
  // As with the seed, the cast above would cut 1.5 to 1, so the stored type is checked as well.
  if (j.contains("channels") && !j["channels"].is_number_integer()) fail("channels", "expected 1 or 2");
  r.volume = number(j, "volume", "", 1, 0, 4);
  r.loop = boolean(j, "loop", "", false);
  // Since the range starts at 0.001, a negative length can only come from the fallback, meaning
  // the clip is as long as its contents.
  r.length = number(j, "length", "", -1, 0.001, kMaxClipSeconds);
  if (j.contains("voices")) {
    if (!j["voices"].is_array()) fail("voices", "expected an array");
    for (size_t i = 0; i < j["voices"].size(); ++i) {
      std::string w = "voices[" + std::to_string(i) + "]";
      Voice v = readVoice(j["voices"][i], w, true);
      // Past the limit it would be cut off, or wrapped onto the start of a loop, without a word.
      if (v.start + v.length() > kMaxClipSeconds)
        fail(w, "ends at " + json(v.start + v.length()).dump() + " s (start, duration and release), past the " +
                    json(kMaxClipSeconds).dump() + " s a clip may last");
      r.voices.push_back(v);
    }
  }
  if (j.contains("music")) {
    const json& m = j["music"];
    onlyKeys(m, "music", {"tempo", "tracks"});
    r.hasMusic = true;
    r.music.tempo = number(m, "tempo", "music", 120, 20, 400);
    if (!m.contains("tracks") || !m["tracks"].is_array()) fail("music.tracks", "expected an array");
    for (size_t i = 0; i < m["tracks"].size(); ++i) {
      std::string w = "music.tracks[" + std::to_string(i) + "]";
      const json& t = m["tracks"][i];
      onlyKeys(t, w, {"instrument", "notes", "volume", "legato"});
      MusicTrack track;
      if (!t.contains("instrument")) fail(w, "needs an \"instrument\"");
      const json& inst = t["instrument"];
      if (inst.is_array()) {
        for (size_t k = 0; k < inst.size(); ++k)
          track.instrument.push_back(readVoice(inst[k], at(w, "instrument") + "[" + std::to_string(k) + "]", false));
      } else {
        // A lone layer may be written without an array; its path then has no index.
        track.instrument.push_back(readVoice(inst, at(w, "instrument"), false));
      }
      if (!t.contains("notes")) fail(w, "needs \"notes\"");
      track.notes = readNotes(t["notes"], at(w, "notes"));
      track.volume = number(t, "volume", w, 1, 0, 4);
      track.legato = number(t, "legato", w, track.legato, 0.05, 1);
      double beats = 0;
      try {
        // Run only for its checks and the beat count; the events are thrown away. A bad note thus
        // fails here, with the track's path. At tempo 120, 241 beats come to 120.5 s and are
        // refused below.
        scheduleNotes(track, r.music.tempo, &beats);
      } catch (const RecipeError& e) {
        fail(at(w, "notes"), e.what());
      }
      if (beats * 60.0 / r.music.tempo > kMaxClipSeconds)
        fail(at(w, "notes"), "the track lasts " + json(beats * 60.0 / r.music.tempo).dump() + " s, past the " +
                                 json(kMaxClipSeconds).dump() + " s a clip may last");
      r.music.tracks.push_back(std::move(track));
    }
  }
  // An empty "voices" array does not count as content, whereas a "music" object does.
  if (r.voices.empty() && !r.hasMusic) fail("", "a recipe needs \"voices\" or \"music\"");
  return r;
}

namespace {

// Finds where a number beyond double range stops the parse; the library's own error for it has
// no position.
class OverflowPosition : public nlohmann::json_sax<json> {
 public:
  size_t position = 0;
  // Returning true keeps the parser going. The values themselves are dropped, as only the place
  // where it stops is wanted.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // `at` is just past the number; the place to show is where it begins.
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception&) override {
    // For "1e999" ending at offset 10 this gives 5. The comparison keeps the unsigned subtraction
    // from wrapping round.
    position = at >= token.size() ? at - token.size() : 0;
    return false;
  }
};

[[noreturn]] void failAt(const std::string& file, const std::string& text, size_t byte, const std::string& what) {
  int line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') ++line, column = 1;
    else ++column;
  }
  std::string place = "line " + std::to_string(line) + ", column " + std::to_string(column);
  throw RecipeError(file, place + ": " + what,
                    file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
}

}  // namespace

// Syntax errors are placed by line and column, faults in the content by JSON path. The handler for
// parse_error must stand before the one for json::exception, its base class, or it would never be
// reached.
Recipe parseRecipeText(const std::string& text, const std::string& file) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    // The library's text is "[json.exception.parse_error.101] parse error at line 1, column 5:
    // syntax error ..."; keep what follows the position.
    std::string what = e.what();
    auto colon = what.find(": ", what.find("column"));
    // The library counts bytes from 1 and failAt from 0; the test keeps a 0 from wrapping round.
    failAt(file, text, e.byte > 0 ? e.byte - 1 : 0, colon == std::string::npos ? what : what.substr(colon + 2));
  } catch (const json::exception& e) {
    OverflowPosition finder;
    // Reads the same text a second time, only to find the position; the result is not needed.
    json::sax_parse(text, &finder);
    std::string what = e.what();
    auto close = what.find("] ");
    failAt(file, text, finder.position, close == std::string::npos ? what : what.substr(close + 2));
  }
  try {
    return parseRecipe(j);
  } catch (const RecipeError& e) {
    // Built from detail() so that the JSON path stays available by itself, with the file added
    // only to what().
    throw RecipeError(file, e.detail(), file + ": " + e.detail());
  }
}

}  // namespace playrooms
