#include "platform/scene/validator.h"

#include <algorithm>
#include <set>

#include "platform/core/asset_files.h"
#include "platform/core/sorting_layers.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/build_list.h"
#include "platform/scene/scene_loader.h"

namespace playrooms {

using nlohmann::json;

namespace {

enum class FileKind { BuildList, Scene, Template };

FileKind kindOf(const json& doc) {
  if (doc.is_array() || (doc.is_object() && doc.contains("scenes"))) return FileKind::BuildList;
  if (doc.is_object() && doc.contains("objects")) return FileKind::Scene;
  return FileKind::Template;
}

class Validator {
 public:
  explicit Validator(std::ostream& out) : out_(out) {}

  void check(const std::string& path) {
    std::string resolved = AssetFiles::resolve(path);
    // A scene listed in a build list is checked under the list's sorting layers, and on its own
    // under the project's: the same file in two settings is two checks.
    std::string key = resolved;
    for (const auto& n : SortingLayers::names()) key += "\n" + n;
    if (!done_.insert(key).second) return;
    std::vector<SceneProblem> problems;
    auto doc = readJsonFile(resolved, problems);
    report(problems);
    if (!doc) return;
    switch (kindOf(*doc)) {
      case FileKind::BuildList: buildList(*doc, resolved); break;
      case FileKind::Scene: scene(*doc, resolved); break;
      case FileKind::Template: templ(resolved); break;
    }
  }

  int count() const { return count_; }

 private:
  void report(const std::vector<SceneProblem>& problems) {
    for (const auto& p : problems) out_ << formatProblem(p) << "\n";
    count_ += static_cast<int>(problems.size());
  }

  void buildList(const json& doc, const std::string& file) {
    std::vector<SceneProblem> problems;
    auto list = parseBuildList(doc, file, problems);
    if (list) {
      // The list's sorting layers hold for the scenes it lists (applied below, while they are checked).
      for (const auto& e : list->scenes)
        if (!AssetFiles::read(AssetFiles::resolve(e.scene)))
          problems.push_back({file, "", "scenes[" + std::to_string(e.position) + "].scene",
                              "scene file \"" + AssetFiles::resolve(e.scene) + "\" not found"});
    }
    report(problems);
    if (!list) return;
    auto sorting = SortingLayers::names();
    list->apply();
    for (const auto& e : list->scenes)
      if (AssetFiles::read(AssetFiles::resolve(e.scene))) check(e.scene);
    // The list's sorting layers are not the next file's.
    SortingLayers::set(sorting);
  }

  void scene(const json& doc, const std::string& file) {
    auto sorting = SortingLayers::names();
    {
      World scratch;
      SceneLoader loader(scratch, options());
      loader.loadSceneJson(doc, file);
      report(loader.problems());
      runTypeChecks(scratch, file, loader.problems(), true);
    }
    // A scene's own sorting layers are its own business, not the next file's.
    SortingLayers::set(sorting);
  }

  void templ(const std::string& file) {
    World scratch;
    LoadOptions o = options();
    o.absolutePathsResolvedLater = true;
    SceneLoader loader(scratch, o);
    loader.loadTemplate(file);
    report(loader.problems());
    runTypeChecks(scratch, file, loader.problems(), false);
  }

  // Every registered check of every component built from the file. A field the loader already
  // reported (an unresolved reference, a wrong value) is not reported again as empty or out of
  // range. A template on its own may leave required fields to the scene that places it.
  void runTypeChecks(World& world, const std::string& file, const std::vector<SceneProblem>& loaded, bool isScene) {
    std::set<std::pair<std::string, std::string>> reported;
    for (const auto& p : loaded) reported.insert({p.objectPath, p.field});
    std::vector<SceneProblem> problems;
    for (SceneObject* o : world.allObjects()) {
      std::string where;  // paths cost a walk up the tree: only for objects with a problem
      for (const auto& c : o->components()) {
        if (c->isDestroyed()) continue;
        std::vector<CheckProblem> found;
        for (const TypeCheck& check : c->type().checks) {
          // A check that trips over what it inspects reports that instead of ending the run.
          try {
            check(*c, found);
          } catch (const std::exception& e) {
            found.push_back({"", std::string("its check could not finish: ") + e.what()});
          }
        }
        for (auto& f : found) {
          if (f.emptyRequired && !isScene) continue;
          if (where.empty()) where = o->path();
          std::string label = f.field.empty() ? c->typeName() : c->typeName() + "." + f.field;
          if (reported.count({where, label})) continue;
          problems.push_back({file, where, label, f.message});
        }
      }
    }
    report(problems);
  }

  static LoadOptions options() {
    LoadOptions o;
    o.runLifecycle = false;
    o.logProblems = false;
    o.checkAssets = true;
    return o;
  }

  std::ostream& out_;
  std::set<std::string> done_;
  int count_ = 0;
};

}  // namespace

int validateFiles(const std::vector<std::string>& files, std::ostream& out) {
  Validator v(out);
  for (const auto& f : files) v.check(f);
  return std::min(v.count(), 255);
}

}  // namespace playrooms
