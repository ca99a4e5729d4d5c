// The JSON dump of a world's state that headless runs write and scenario tests read.
//
//   {"frame", "time", "realtime", "scene": {"buildIndex", "name"},
//    "camera": {"position", "orthographicSize", "screen": [w, h], "viewport": [x, y, w, h]},
//    "objects": [{"id", "path", "name", "tag", "layer", "activeSelf", "activeInHierarchy", "position",
//                 "localPosition", "rotation", "localScale", "parent", "parentId",
//                 "components": [{"type", "enabled", <every registered field by name>}],
//                 "screenRect": [x, y, w, h] (laid-out UI objects only)}],
//    "statics": {"Class": {"name": value}},
//    "pending": {"tweens", "sequences", "delayedActions"}, "audio": [...], "log": [...], "prefs": {...},
//    "services": {"calls": [{"realtime", "time", "service", "call", ...}], "state": {...}}}
//
// An object's id is the world's number for it, given at creation and kept for its whole life;
// the same scene and input give the same ids, so ids match objects across runs and frames.
//
// Objects come parents first, in scene order. Vectors are arrays, rotations Euler degrees.
// Screen rectangles (the camera's viewport, a UI object's screenRect) are pixels with the origin
// at the bottom left and y up, as the input script gives touches.
// Numbers are rounded to float precision so that dumps read and diff cleanly.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace playrooms {

class World;
class SceneObject;
class Prefs;

struct DumpSources {
  // What the audio module recorded, as a JSON array; null gives an empty list.
  nlohmann::json audio;
  // The preference store to show; none gives an empty object.
  const Prefs* prefs = nullptr;
};

nlohmann::json dumpState(World& world, const DumpSources& sources = {});
// Indented JSON with arrays of plain values (vectors, colours) kept on one line.
std::string formatDump(const nlohmann::json& dump);
nlohmann::json dumpObject(const SceneObject& object);

}  // namespace playrooms
