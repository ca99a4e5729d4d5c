// Checks content files without running the game: scene files, template files, build lists (a
// build list's scenes are checked too), sound recipes (`.sound.json`) and clips (`.clip.json`).
// Scene objects are built in a scratch world whose awake and enable moments never run, so no
// behaviour code runs; then every registered check of every component built runs (see
// TypeBuilder::check). The sound recipes and clips a scene's fields use are checked with it and
// counted as files of their own. A build list's sorting layers hold only for its own scenes.
// Each problem is printed on its own line:
//   FILE: /object/path: field: message
//   FILE:LINE:COLUMN: message          (malformed JSON)
// Every file's result is its own: each is checked in a fresh world from the project's layers.
// Warnings (`... warning: message`) are printed but do not count.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/scene_problem.h"

namespace playrooms {

class SceneObject;
class World;

struct ValidationSummary {
  int problems = 0;
  int warnings = 0;
  // Files checked, by kind: "scene", "template", "build list", "sound recipe", "clip".
  std::map<std::string, int> files;
  int fileCount() const;
};

ValidationSummary validateContent(const std::vector<std::string>& files, std::ostream& out);

// The number of problems found, capped at 255 so it can be a process exit code (0: clean).
int validateFiles(const std::vector<std::string>& files, std::ostream& out);

// What the registered checks find in every component of `world`, built from `file` without its
// lifecycle: required fields left empty, null entries in lists of references, and each type's
// own rules. Fields listed in `alreadyReported` ((object path, "Type.field")) are left out. A
// template on its own (isScene false) leaves required fields and scene-wide rules to its scene.
std::vector<SceneProblem> checkComponents(World& world, const std::string& file, bool isScene,
                                          const std::set<std::pair<std::string, std::string>>& alreadyReported = {});
// The same for the components of one object, added to `out`.
void checkObject(const SceneObject& object, const std::string& file, bool isScene,
                 const std::set<std::pair<std::string, std::string>>& alreadyReported, std::vector<SceneProblem>& out);

// "1 scene, 12 sound recipes and 3 clips": the files a summary counts, in words.
std::string describeFiles(const ValidationSummary& summary);

}  // namespace playrooms
