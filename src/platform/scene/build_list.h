// The build list: which scene file each build index and scene name loads, and the project's
// sorting layers. Read from assets/build_list.json; the format is in docs/scene-format.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_problem.h"

namespace playrooms {

class World;

inline constexpr const char* kBuildListPath = "build_list.json";  // under the content root
inline constexpr int kMaxBuildIndex = 9999;

struct BuildEntry {
  int index = -1;
  std::string name;
  std::string scene;  // scene file, inside the content root (as AssetFiles::contentPath gives it)
  int position = -1;  // place in the file's list, for problems
};

struct BuildList {
  std::vector<BuildEntry> scenes;
  std::vector<std::string> sortingLayers;  // bottom first; empty keeps the project's default list
  std::vector<std::string> layers;         // physics layer names to declare, in slot order

  const BuildEntry* byIndex(int index) const;
  const BuildEntry* byName(const std::string& name) const;
  // By scene file, compared after resolving against the content root.
  const BuildEntry* byScene(const std::string& path) const;
  // Declares the layers and installs the sorting layers (when the list has any) in `world`.
  void apply(World& world) const;
};

// Either a plain array of entries or {"scenes": [...], "sortingLayers": [...], "layers": [...]}.
// Bad entries are reported and skipped; so are repeated indexes and names (the first one stays).
std::optional<BuildList> parseBuildList(const nlohmann::json& doc, const std::string& file,
                                        std::vector<SceneProblem>& problems);
std::optional<BuildList> readBuildList(const std::string& path, std::vector<SceneProblem>& problems);

}  // namespace playrooms
