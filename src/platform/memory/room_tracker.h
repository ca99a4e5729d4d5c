// RoomTracker: every object of a room as it stood once the room had started (every behaviour's
// before-first-frame step run, before the first frame), so that what play has changed since can
// be told at any later moment, and changes told in an earlier visit can be put back. What a start
// draws at random (a sheet's picture, TypeBuilder::randomState) is told at every look, since the
// next visit draws again.
//
// The remembered objects are those the scene file built, except what is kept apart (an object
// with a keptApart component, and all below it: the screen's overlay, the exit doors), what
// survives scene loads (the music, the ad manager) and an ambient behaviour's own object (a
// twinkle). Of each,
// the tracker keeps:
//   - whether it still exists, its parent and its place among the siblings, its own active flag,
//     its local position, rotation and scale;
//   - of each component: its enabled flag, every registered field and its play state
//     (TypeInfo::state).
// A looping clip's own work (a character's breathing) is left to the clip: the player's state is
// kept and puts the pose back. Objects made later by code (a thread's copy) are not kept, nor is a
// reference to one. Every object the file built has a key, its path at the start ("/Room/Shelf/
// Point[1]"), by which entries name objects, parents and references.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace playrooms {

class World;
class SceneObject;
class Component;
class AnimPlayer;
struct TypeInfo;
struct FieldInfo;

class RoomTracker {
 public:
  RoomTracker(World& world, const std::function<bool(const SceneObject&)>& builtFromFile);
  ~RoomTracker();
  RoomTracker(const RoomTracker&) = delete;
  RoomTracker& operator=(const RoomTracker&) = delete;

  // One JSON object per remembered object that play has changed, in scene order:
  // {"path": KEY} and what differs: "removed", "parent" and "sibling", "active", "position",
  // "rotation", "scale", "components": [{"type", "index", "enabled", "fields", "state"}].
  std::vector<nlohmann::json> changes();

  struct Restored {
    size_t objects = 0;                // entries put back, whole or in part
    std::vector<std::string> missing;  // keys of entries for objects this room does not have
    std::vector<std::string> skipped;  // "KEY: Type.field: why" for parts that could not be put back
  };
  // Puts entries made by changes() back, in a later visit of the same scene: hierarchy first,
  // then transforms, fields, enabled and active flags, and the play state last.
  Restored apply(const std::vector<nlohmann::json>& entries);

  bool remembers(const SceneObject& o) const;
  // A remembered object's clip that plays once is under way.
  bool clipUnderWay() const;
  // Every remembered object that still exists, and its components.
  void forEachRemembered(const std::function<void(SceneObject&)>& f) const;

 private:
  struct TrackedComponent;
  struct TrackedObject;
  class RestoreContext;

  int indexOf(const SceneObject* o) const;  // -1 none (an empty reference), -2 not tracked
  void track(TrackedObject& t);              // its components
  nlohmann::json valueOf(const FieldInfo& f, const Component& c);
  // The entry form of a tracked value: references become keys; false when one points at an
  // object that has no key.
  bool external(const FieldInfo& f, const nlohmann::json& value, nlohmann::json& out) const;
  void markLoopDriven();
  void markOutOfOrder();
  void applyOne(TrackedObject& t, const nlohmann::json& e, int step, RestoreContext& ctx, Restored& r);
  SceneObject* objectByKey(const std::string& key) const;

  World& world_;
  std::vector<TrackedObject> objects_;
  std::unordered_map<const SceneObject*, int> index_;
  std::unordered_map<std::string, int> byKey_;
  std::vector<std::weak_ptr<AnimPlayer>> players_;
  std::vector<uint8_t> driven_;  // per object: bits of the properties a looping clip sets
  std::vector<char> outOfOrder_;  // per object: no longer in its place among its first siblings
  std::vector<const SceneObject*> targets_;  // scratch
};

}  // namespace playrooms
