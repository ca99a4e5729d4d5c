/*
 * Turns a build list document into checked scene entries, answers lookups over them, and hands the
 * list's layer names to a world. Reading runs from file to JSON to entries, and each stage appends
 * what it finds to the caller's problem list. A bad entry costs only itself, while a document
 * without an array of entries yields no list at all. Lookups scan the entries in file order; in a
 * parsed list indexes and names are unique, so a match by either is the sole one.
 */
#include "platform/scene/build_list.h"

#include <set>

#include "platform/core/asset_files.h"
#include "platform/core/world.h"

namespace playrooms {

using nlohmann::json;

// The pointer aims into `scenes`, so it holds only until that vector is changed or the list goes
// away.
const BuildEntry* BuildList::byIndex(int index) const {
  for (const auto& e : scenes)
    if (e.index == index) return &e;
  return nullptr;
}

const BuildEntry* BuildList::byName(const std::string& name) const {
  for (const auto& e : scenes)
    if (e.name == name) return &e;
  return nullptr;
}

const BuildEntry* BuildList::byScene(const std::string& path) const {
  // Both sides are resolved, so two spellings of one file match once they resolve to the same
  // text. Several entries may load one file; the first is returned.
  std::string resolved = AssetFiles::resolve(path);
  for (const auto& e : scenes)
    if (AssetFiles::resolve(e.scene) == resolved) return &e;
  return nullptr;
}

void BuildList::apply(World& world) const {
  for (const auto& l : layers) world.layers().declare(l);
  if (!sortingLayers.empty()) world.sortingLayers().set(sortingLayers);
}

namespace {
bool readNames(const json& doc, const char* key, std::vector<std::string>& out, const std::string& file,
               std::vector<SceneProblem>& problems) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (it->is_array()) {
    bool ok = true;
    // All names are checked before any is copied: ["Back", 3] adds nothing to `out` and reports
    // one problem.
    for (const json& n : *it) ok = ok && n.is_string();
    if (ok) {
      for (const json& n : *it) out.push_back(n.get<std::string>());
      return true;
    }
  }
  problems.push_back({file, "", key, "expected an array of names"});
  return false;
}
}  // namespace

std::optional<BuildList> parseBuildList(const json& doc, const std::string& file, std::vector<SceneProblem>& problems) {
  BuildList list;
  const json* entries = &doc;
  if (doc.is_object()) {
    auto it = doc.find("scenes");
    if (it == doc.end()) {
      problems.push_back({file, "", "scenes", "a build list needs a \"scenes\" array"});
      return std::nullopt;
    }
    entries = &*it;
    readNames(doc, "sortingLayers", list.sortingLayers, file, problems);
    readNames(doc, "layers", list.layers, file, problems);
    for (auto& [key, value] : doc.items())
      if (key != "scenes" && key != "sortingLayers" && key != "layers")
        problems.push_back({file, "", key, "unknown build list key"});
  }
  if (!entries->is_array()) {
    problems.push_back({file, "", "scenes", "expected an array of {\"index\", \"name\", \"scene\"}"});
    return std::nullopt;
  }
  if (entries->empty()) problems.push_back({file, "", "scenes", "the build list lists no scenes"});
  std::set<int> indexes;
  std::set<std::string> names;
  for (size_t i = 0; i < entries->size(); ++i) {
    const json& e = (*entries)[i];
    std::string at = "scenes[" + std::to_string(i) + "]";
    // `contains` comes before each lookup because operator[] on a const json needs the key to
    // exist.
    if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
        !e["name"].is_string() || !e.contains("scene") || !e["scene"].is_string()) {
      problems.push_back({file, "", at, "expected {\"index\": int, \"name\": string, \"scene\": file}"});
      continue;
    }
    // Compared at 64 bits, before the cast to int below: 4294967296 would otherwise shrink to 0
    // and pass for a real index.
    if (e["index"].get<int64_t>() < 0 || e["index"].get<int64_t>() > kMaxBuildIndex) {
      problems.push_back({file, "", at + ".index",
                          "a build index is 0 to " + std::to_string(kMaxBuildIndex) + ", got " + jsonExcerpt(e["index"])});
      continue;
    }
    auto scene = AssetFiles::contentPath(e["scene"].get<std::string>());
    if (!scene) {
      problems.push_back({file, "", at + ".scene",
                          "content path \"" + e["scene"].get<std::string>().substr(0, 200) +
                              "\" is not inside the content folder \"" + AssetFiles::root() + "\""});
      continue;
    }
    // `position` counts skipped entries too, so it can be larger than the entry's place in
    // `list.scenes`.
    BuildEntry entry{static_cast<int>(e["index"].get<int64_t>()), e["name"].get<std::string>(), *scene,
                     static_cast<int>(i)};
    if (!indexes.insert(entry.index).second) {
      problems.push_back({file, "", at, "build index " + std::to_string(entry.index) + " is listed twice"});
      continue;
    }
    if (!names.insert(entry.name).second) {
      problems.push_back({file, "", at, "scene name \"" + entry.name + "\" is listed twice"});
      continue;
    }
    // Unknown keys are reported without dropping the entry.
    for (auto& [key, value] : e.items())
      if (key != "index" && key != "name" && key != "scene")
        problems.push_back({file, "", at + "." + key, "unknown build entry key"});
    list.scenes.push_back(std::move(entry));
  }
  return list;
}

std::optional<BuildList> readBuildList(const std::string& path, std::vector<SceneProblem>& problems) {
  auto doc = readJsonFile(path, problems);
  if (!doc) return std::nullopt;
  reportDuplicateKeys(doc->duplicates, AssetFiles::resolve(path), problems);
  return parseBuildList(doc->value, AssetFiles::resolve(path), problems);
}

}  // namespace playrooms
