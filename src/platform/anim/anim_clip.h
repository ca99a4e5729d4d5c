// Animation clips as data: tracks of keyframes on paths below the player's object, and events
// that call an operation by name. Clips are read from *.clip.json files (docs/animation-format.md)
// and shared between players; sampling is a pure function of the clip and a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/sprite.h"
#include "platform/core/type_registry.h"

namespace playrooms {

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale, Color, Sprite, Active };

enum class Interpolation { Linear, Step };

// Up to four numbers; `mask` says which of them a track writes (bit i = component i), so a
// track on "localPosition.y" leaves x and z to whoever else moves the node.
struct TrackValue {
  float v[4] = {0, 0, 0, 0};
};

struct Keyframe {
  float time = 0;
  TrackValue value;    // sprite tracks: index into AnimTrack::sprites; active: 0 or 1
  Interpolation interpolation = Interpolation::Linear;  // towards the next key
};

struct AnimTrack {
  std::string path;  // "" = the player's object, "Arm/Hand" = below it by child names
  TrackProperty property = TrackProperty::LocalPosition;
  unsigned mask = 0;
  std::vector<Keyframe> keys;    // sorted by time, at least one
  std::vector<Sprite> sprites;   // sprite tracks only; a null entry clears the sprite
  // The value at `time`: the first key's before it, the last key's after it.
  TrackValue sample(double time) const;
};

struct AnimEvent {
  float time = 0;
  std::string operation;
  OperationArg argument;
};

struct AnimClip {
  std::string name;  // the "name" of the file, or its file name without ".clip.json"
  std::string path;  // as loaded; empty for clips made in code
  float length = 0;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time
};

using Clip = std::shared_ptr<const AnimClip>;

// A clip file that cannot be read or has the wrong shape; the message names the file and the
// JSON location of the fault.
class ClipError : public std::runtime_error {
 public:
  explicit ClipError(const std::string& what) : std::runtime_error(what) {}
};

class ClipLibrary {
 public:
  // Cached by resolved path. Throws ClipError when the file is missing or malformed.
  static Clip load(const std::string& path);
  // From JSON already in memory (tests, tools); `path` only names it in messages.
  static Clip fromJson(const json& data, const std::string& path = "");
  static Clip parse(const std::string& text, const std::string& path = "");
  static void clear();
  // Entries cached, by path and options, and forgetting all but the first `count` loaded.
  static size_t size();
  static void forgetSince(size_t count);
};

// A clip field: the path of a clip file, or null.
template <>
struct FieldCodec<Clip> {
  static const char* typeName() { return "clip"; }
  static void read(Clip& v, const json& j, FieldReadContext& ctx);
  static json write(const Clip& v);
};

}  // namespace playrooms
