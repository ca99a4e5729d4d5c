#include "platform/scene/validator.h"

#include <algorithm>
#include <set>

#include "platform/core/asset_files.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/build_list.h"
#include "platform/scene/scene_loader.h"

namespace playrooms {

using nlohmann::json;

namespace {

enum class FileKind { BuildList, Scene, Template, Neither };

FileKind kindOf(const json& doc) {
  if (doc.is_array() || (doc.is_object() && doc.contains("scenes"))) return FileKind::BuildList;
  if (doc.is_object() && doc.contains("objects")) return FileKind::Scene;
  if (doc.is_object()) return FileKind::Template;
  return FileKind::Neither;
}

// Every file is checked in a world of its own, built fresh from the project's layer tables, so
// no file's result depends on which files were checked before it. A scene reached through a
// build list is checked with that list's layers, as the game would load it.
class Validator {
 public:
  explicit Validator(std::ostream& out) : out_(out) {}

  void check(const std::string& path, const BuildList* list = nullptr) {
    std::string resolved = AssetFiles::resolve(path);
    if (!done_.insert({resolved, list}).second) return;
    try {
      checkFile(resolved, list);
    } catch (const std::exception& e) {
      // Nothing in a content file may end the validator; say what stopped this file.
      report({{resolved, "", "", std::string("checking stopped: ") + e.what()}});
    }
  }

  int count() const { return count_; }

 private:
  void checkFile(const std::string& resolved, const BuildList* list) {
    std::vector<SceneProblem> problems;
    auto doc = readJsonFile(resolved, problems);
    report(problems);
    if (!doc) return;
    switch (kindOf(doc->value)) {
      case FileKind::BuildList: buildList(*doc, resolved); break;
      case FileKind::Scene: scene(*doc, resolved, list); break;
      case FileKind::Template: templ(resolved); break;
      case FileKind::Neither:
        report({{resolved, "", "",
                 "a content file holds one JSON object (a scene or a template) or a build list, not " +
                     shownValue(doc->value)}});
        break;
    }
  }

  void report(const std::vector<SceneProblem>& problems) {
    for (const auto& p : problems) {
      out_ << formatProblem(p) << "\n";
      if (!p.warning) ++count_;
    }
  }

  void buildList(const JsonFile& doc, const std::string& file) {
    std::vector<SceneProblem> problems;
    reportDuplicateKeys(doc.duplicates, file, problems);
    auto list = parseBuildList(doc.value, file, problems);
    if (list)
      for (const auto& e : list->scenes)
        if (!AssetFiles::read(e.scene))
          problems.push_back({file, "", "scenes[" + std::to_string(e.position) + "].scene",
                              "scene file \"" + e.scene + "\" not found"});
    report(problems);
    if (!list) return;
    lists_.push_back(std::make_unique<BuildList>(std::move(*list)));
    const BuildList* kept = lists_.back().get();
    for (const auto& e : kept->scenes)
      if (AssetFiles::read(e.scene)) check(e.scene, kept);
  }

  void scene(const JsonFile& doc, const std::string& file, const BuildList* list) {
    World scratch;
    if (list) list->apply(scratch);
    SceneLoader loader(scratch, options());
    loader.loadSceneJson(doc.value, file, doc.duplicates);
    report(loader.problems());
    runTypeChecks(scratch, file, loader.problems(), true);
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
  std::set<std::pair<std::string, const BuildList*>> done_;
  std::vector<std::unique_ptr<BuildList>> lists_;
  int count_ = 0;
};

}  // namespace

int validateFiles(const std::vector<std::string>& files, std::ostream& out) {
  Validator v(out);
  for (const auto& f : files) v.check(f);
  return std::min(v.count(), 255);
}

}  // namespace playrooms
