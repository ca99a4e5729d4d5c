// Reading clip files. Every fault is a ClipError naming the file and where in it, so the scene
// validator can report a bad clip without running the game.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "platform/anim/anim_clip.h"
#include "platform/core/asset_cache.h"
#include "platform/core/asset_files.h"
#include "platform/core/json_parse.h"

namespace playrooms {

namespace {

// Colour and sprite codecs want a read context, but a clip is parsed with no scene around it, so a
// request to look up a scene object later is dropped.
struct NoReferences : FieldReadContext {
  void resolveLater(const std::string&, std::function<std::string(SceneObject&)>) override {}
};

// Never returns, so the code after a failed check may rely on what was checked; parseInterpolation
// can also end in this call without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw ClipError(where + ": " + what);
}

// Clips hold floats: a number beyond their range would turn into infinity (or worse) on the way.
float number(const json& j, const std::string& where) {
  if (!j.is_number()) fail(where, "expected a number, got " + std::string(j.type_name()));
  double d = j.get<double>();
  // Written as "not within range" so that NaN, for which every comparison is false, is refused
  // too. A value such as 1e39 is finite as a double but above the float limit of about 3.4e38, and
  // fails here before the cast.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    fail(where, j.dump() + " is beyond the range of numbers a clip can hold");
  return static_cast<float>(d);
}

struct PropertyName {
  TrackProperty property;
  int axis;  // -1: the whole value; otherwise the one component written
};

// Splits the text at its first dot: "localPosition.y" gives LocalPosition with axis 1, "color.a"
// gives Color with axis 3, and a plain "sprite" gives axis -1.
PropertyName parseProperty(const std::string& text, const std::string& where) {
  static const std::map<std::string, TrackProperty> kNames = {
      {"localPosition", TrackProperty::LocalPosition}, {"localRotation", TrackProperty::LocalRotation},
      {"localScale", TrackProperty::LocalScale},       {"color", TrackProperty::Color},
      {"sprite", TrackProperty::Sprite},               {"active", TrackProperty::Active}};
  auto dot = text.find('.');
  // With no dot, `dot` is npos and substr returns the whole text, so both forms share this lookup.
  auto it = kNames.find(text.substr(0, dot));
  if (it == kNames.end()) fail(where, "unknown property \"" + text + "\"");
  if (dot == std::string::npos) return {it->second, -1};
  std::string axis = text.substr(dot + 1);
  const char* axes = it->second == TrackProperty::Color ? "rgba" : "xyz";
  bool vector = it->second != TrackProperty::Sprite && it->second != TrackProperty::Active;
  auto pos = std::string(axes).find(axis);
  // The size test is needed because find looks for substrings: "xy" and the empty axis of
  // "localPosition." would both be found at 0. Sprite and active have no components, so a dot
  // after them is an error.
  if (!vector || axis.size() != 1 || pos == std::string::npos) fail(where, "unknown property \"" + text + "\"");
  return {it->second, static_cast<int>(pos)};
}

// Reads one key's value and says which components it holds.
unsigned parseValue(AnimTrack& track, int axis, const json& j, TrackValue& out, const std::string& where) {
  // The result has one bit per component written, bit 0 for v[0]. A track on "localScale.y" with
  // the value 2 sets v[1] and returns 0b010; the other components stay out of the mask.
  if (axis >= 0) {
    out.v[axis] = number(j, where);
    return 1u << axis;
  }
  switch (track.property) {
    case TrackProperty::LocalPosition:
    case TrackProperty::LocalScale:
    case TrackProperty::LocalRotation: {
      // A bare number suits rotation and scale only. For a position neither inner test matches,
      // the array tests fail as well, and the call to fail below reports it.
      if (j.is_number()) {
        float f = number(j, where);
        if (track.property == TrackProperty::LocalRotation) {
          out.v[2] = f;  // a number is the angle about z, as 2D rooms turn things
          return 0b100;
        }
        if (track.property == TrackProperty::LocalScale) {
          // One number scales x and y alike and leaves z out of the mask, the same shape as a pair
          // [x, y].
          out.v[0] = out.v[1] = f;
          return 0b011;
        }
      }
      // Rotation is kept out so that a pair of angles is refused instead of being read as x and y
      // without z.
      if (j.is_array() && (j.size() == 2 || j.size() == 3) && track.property != TrackProperty::LocalRotation) {
        for (size_t i = 0; i < j.size(); ++i) out.v[i] = number(j[i], where + "[" + std::to_string(i) + "]");
        return j.size() == 2 ? 0b011 : 0b111;
      }
      // Only a rotation gets this far with three elements; positions and scales of that size have
      // returned above.
      if (j.is_array() && j.size() == 3) {
        for (size_t i = 0; i < 3; ++i) out.v[i] = number(j[i], where + "[" + std::to_string(i) + "]");
        return 0b111;
      }
      fail(where, track.property == TrackProperty::LocalRotation ? "expected an angle about z or [x, y, z]"
                                                                 : "expected [x, y] or [x, y, z]");
    }
    case TrackProperty::Color: {
      Color c;
      NoReferences ctx;
      try {
        FieldCodec<Color>::read(c, j, ctx);
      } catch (const FieldError& e) {
        // The codec's error is turned into a ClipError that begins with the place of the key.
        fail(where, e.what());
      }
      out.v[0] = c.r, out.v[1] = c.g, out.v[2] = c.b, out.v[3] = c.a;
      return 0b1111;
    }
    case TrackProperty::Sprite: {
      // As in scenes: a path, or {"path", "pixelsPerUnit", "pivot", "border"} for a picture cut
      // like the one it replaces (a sprite swapped without its pivot would jump on the screen).
      Sprite s;
      // A null key is valid: it keeps the default-made Sprite, which gets an entry in the track's
      // table like any other value.
      if (!j.is_null()) {
        NoReferences ctx;
        try {
          FieldCodec<Sprite>::read(s, j, ctx);
        } catch (const FieldError& e) {
          fail(where, e.what());
        }
      }
      auto it = std::find(track.sprites.begin(), track.sprites.end(), s);
      // The key stores an index into track.sprites, not the sprite. Keys showing A, B, A build the
      // table [A, B] and the values 0, 1, 0. When nothing is found, `it` is the end, so the
      // difference is already the index the new entry will get; it must be taken before push_back,
      // which makes `it` invalid.
      out.v[0] = static_cast<float>(it - track.sprites.begin());
      if (it == track.sprites.end()) track.sprites.push_back(s);
      return 1;
    }
    case TrackProperty::Active:
      if (!j.is_boolean()) fail(where, "expected true or false");
      out.v[0] = j.get<bool>() ? 1.0f : 0.0f;
      return 1;
  }
  // Each case above returns or fails, so only a property without a case would come here, with no
  // component written.
  return 0;
}

// A value that is not a string compares unequal to both words and fails like an unknown word.
Interpolation parseInterpolation(const json& j, const std::string& where) {
  if (j == "linear") return Interpolation::Linear;
  if (j == "step") return Interpolation::Step;
  fail(where, "expected \"linear\" or \"step\"");
}

AnimTrack parseTrack(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected a track object");
  AnimTrack track;
  if (j.contains("path")) {
    if (!j["path"].is_string()) fail(where + ".path", "expected a string");
    track.path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) fail(where + ".property", "expected a property name");
  // The property must be known before the keys are read, since it and the axis decide how
  // parseValue takes each value.
  PropertyName name = parseProperty(j["property"].get<std::string>(), where + ".property");
  track.property = name.property;
  // Precedence is the key's own interpolation, then the track's, then linear. Only the object form
  // of a key can name its own.
  Interpolation fallback = Interpolation::Linear;
  if (j.contains("interpolation")) fallback = parseInterpolation(j["interpolation"], where + ".interpolation");
  const json* keys = j.contains("keys") ? &j["keys"] : nullptr;
  // The refusal of an empty array is relied on later: fromJson takes keys.back() of every track
  // without a test.
  if (!keys || !keys->is_array() || keys->empty()) fail(where + ".keys", "expected a non-empty array of keys");
  for (size_t i = 0; i < keys->size(); ++i) {
    const json& k = (*keys)[i];
    std::string at = where + ".keys[" + std::to_string(i) + "]";
    Keyframe key;
    key.interpolation = fallback;
    const json* value = nullptr;
    if (k.is_array() && k.size() == 2) {  // compact [time, value]
      key.time = number(k[0], at + "[0]");
      value = &k[1];
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
      key.time = number(k["time"], at + ".time");
      value = &k["value"];
      if (k.contains("interpolation")) key.interpolation = parseInterpolation(k["interpolation"], at + ".interpolation");
    } else {
      fail(at, "expected [time, value] or {\"time\": ..., \"value\": ...}");
    }
    if (key.time < 0) fail(at, "key time is negative");
    // The track is passed along because a sprite key may add to its sprite table while the value
    // is read.
    unsigned mask = parseValue(track, name.axis, *value, key.value, at + ".value");
    // The first key fixes the one mask that holds for the whole track. [1, 2] followed by [1, 2,
    // 3] gives 0b011 against 0b111 and fails, while a scale may mix 2 and [2, 2], both 0b011.
    if (i == 0) track.mask = mask;
    else if (mask != track.mask) fail(at + ".value", "every key of a track must have the same shape");
    track.keys.push_back(key);
  }
  // Keys may be written in any order. The stable sort keeps keys of equal time in file order, and
  // it puts the latest key last, where fromJson looks for it.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return track;
}

AnimEvent parseEvent(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "expected an event object");
  AnimEvent e;
  // A missing time becomes a null value, which number() refuses with the right place. A negative
  // time passes here and is caught in fromJson, once the clip's length is known.
  e.time = number(j.value("time", json()), where + ".time");
  if (!j.contains("operation") || !j["operation"].is_string() || j["operation"].get<std::string>().empty())
    fail(where + ".operation", "expected an operation name");
  e.operation = j["operation"].get<std::string>();
  if (j.contains("argument")) {
    const json& a = j["argument"];
    // Integers are tested first because is_number() is true for them as well: 3 is passed on as an
    // int, 3.0 as a float. The range is compared in the type the JSON value is stored in, so
    // 3000000000 fails before any narrowing. A null argument counts as none given.
    if (a.is_number_integer()) {
      // An integer the operation cannot take must not reach it wrapped.
      if (a.is_number_unsigned() ? a.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                 : a.get<int64_t>() < std::numeric_limits<int>::min() ||
                                       a.get<int64_t>() > std::numeric_limits<int>::max())
        fail(where + ".argument", a.dump() + " is beyond the integer range");
      e.argument = a.get<int>();
    } else if (a.is_number()) {
      e.argument = number(a, where + ".argument");
    }
    else if (a.is_string()) e.argument = a.get<std::string>();
    else if (a.is_boolean()) e.argument = a.get<bool>();
    else if (!a.is_null()) fail(where + ".argument", "expected a number, a bool or a text");
  }
  return e;
}

std::string nameFromPath(const std::string& path) {
  // Without a slash, find_last_of returns npos, and adding 1 wraps to 0, which keeps the whole
  // path.
  std::string base = path.substr(path.find_last_of('/') + 1);
  // The longer suffix must come first: "rooms/door.clip.json" becomes "door", where ".json" alone
  // would leave "door.clip". A file named just ".json" keeps its name, as the size test wants
  // something before the suffix.
  for (const char* suffix : {".clip.json", ".json"}) {
    std::string s = suffix;
    if (base.size() > s.size() && base.compare(base.size() - s.size(), s.size(), s) == 0)
      return base.substr(0, base.size() - s.size());
  }
  return base;
}

// The one cache behind load, clear, size and forgetSince, built at the first call.
AssetCache<Clip>& cache() {
  static AssetCache<Clip> c;
  return c;
}

}  // namespace

// Every field is optional, so an empty object gives a clip of length 0 without tracks or events,
// named after its path. The name in the file wins over the one from the path.
Clip ClipLibrary::fromJson(const json& j, const std::string& path) {
  const std::string file = "clip " + (path.empty() ? std::string("(in memory)") : path);
  if (!j.is_object()) fail(file, "expected a clip object");
  auto clip = std::make_shared<AnimClip>();
  clip->path = path;
  clip->name = nameFromPath(path);
  if (j.contains("name")) {
    if (!j["name"].is_string()) fail(file + ": name", "expected a string");
    clip->name = j["name"].get<std::string>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) fail(file + ": loop", "expected true or false");
    clip->loop = j["loop"].get<bool>();
  }
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) fail(file + ": tracks", "expected an array");
    for (size_t i = 0; i < j["tracks"].size(); ++i)
      clip->tracks.push_back(parseTrack(j["tracks"][i], file + ": tracks[" + std::to_string(i) + "]"));
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) fail(file + ": events", "expected an array");
    for (size_t i = 0; i < j["events"].size(); ++i)
      clip->events.push_back(parseEvent(j["events"][i], file + ": events[" + std::to_string(i) + "]"));
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  // Without a length the clip ends at its last key or event.
  float last = 0;
  for (const auto& t : clip->tracks) last = std::max(last, t.keys.back().time);
  for (const auto& e : clip->events) last = std::max(last, e.time);
  clip->length = last;
  if (j.contains("length")) {
    // A given length replaces the derived one and may cut keys off: with keys up to 2 and a length
    // of 1.5 the clip is accepted, but an event at 1.8 is refused below.
    clip->length = number(j["length"], file + ": length");
    if (clip->length < 0) fail(file + ": length", "is negative");
  }
  // Has to follow the final choice of length. It also catches negative event times, which cannot
  // lower `last` because that starts at 0.
  for (size_t i = 0; i < clip->events.size(); ++i)
    if (clip->events[i].time < 0 || clip->events[i].time > clip->length)
      fail(file + ": events", "event \"" + clip->events[i].operation + "\" lies outside the clip's length");
  return clip;
}

Clip ClipLibrary::parse(const std::string& text, const std::string& path) {
  // Any fault of the text, whatever the JSON library says of it, is a ClipError with its place.
  const std::string file = "clip " + (path.empty() ? std::string("(in memory)") : path);
  JsonParse parsed = parseJson(text, /*allowComments=*/false);
  if (parsed.error) {
    const JsonParseError& e = *parsed.error;
    // Line and column are added only when the parser knows them, as in "clip door.clip.json:3:7:
    // ...".
    fail(e.line > 0 ? file + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) : file, e.message);
  }
  // What the JSON library throws while the fields are read becomes a ClipError too, though it can
  // name only the file.
  try {
    return fromJson(*parsed.value, path);
  } catch (const json::exception& e) {
    fail(file, e.what());
  }
}

Clip ClipLibrary::load(const std::string& path) {
  std::string resolved = AssetFiles::resolve(path);
  // The key is the resolved path, so different spellings that resolve alike share one clip.
  if (const Clip* cached = cache().find(resolved)) return *cached;
  auto text = AssetFiles::read(resolved);
  if (!text) throw ClipError("clip " + resolved + ": file not found");
  Clip clip = parse(*text, resolved);
  // Reached only after a successful parse: a missing or faulty file leaves no entry, and the next
  // load reads it again.
  cache().insert(resolved, clip);
  return clip;
}

void ClipLibrary::clear() { cache().clear(); }

size_t ClipLibrary::size() { return cache().size(); }

void ClipLibrary::forgetSince(size_t count) { cache().forgetSince(count); }

void FieldCodec<Clip>::read(Clip& v, const json& j, FieldReadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) throwFieldType("a clip path or null", j);
  try {
    // A failed load throws before the assignment, so `v` keeps its old clip. The ClipError is
    // passed on as a FieldError, the kind this module's own codec calls catch.
    v = ClipLibrary::load(ctx.assetPath(j.get<std::string>()));
  } catch (const ClipError& e) {
    throw FieldError(e.what());
  }
}

json FieldCodec<Clip>::write(const Clip& v) {
  if (!v) return nullptr;
  // The path is empty only for a clip parsed without one; its name is written instead.
  return v->path.empty() ? json(v->name) : json(v->path);
}

}  // namespace playrooms
