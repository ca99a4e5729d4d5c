#include "platform/scene/validator.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/anim/anim_clip.h"
#include "platform/audio/recipe.h"
#include "platform/core/asset_files.h"
#include "platform/core/json_parse.h"
#include "platform/core/log.h"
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

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// "FILE: where: message" from an asset error whose text begins with its file (and, for a
// clip, the word "clip"); kept whole when it does not.
SceneProblem assetProblem(const std::string& file, std::string text) {
  if (text.rfind("clip ", 0) == 0) text.erase(0, 5);
  if (text.rfind(file, 0) == 0) {
    std::string rest = text.substr(file.size());
    // "FILE:3:14: message" keeps its place; "FILE: message" loses only the separator.
    if (rest.rfind(": ", 0) == 0) return {file, "", "", rest.substr(2)};
    if (rest.rfind(":", 0) == 0) {
      SceneProblem p{file, "", "", ""};
      int line = 0, column = 0;
      size_t used = 0;
      if (std::sscanf(rest.c_str(), ":%d:%d: %zn", &line, &column, &used) == 2 && used > 0) {
        p.line = line;
        p.column = column;
        p.message = rest.substr(used);
        return p;
      }
    }
  }
  return {file, "", "", text};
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

  const ValidationSummary& summary() const { return summary_; }

 private:
  void checkFile(const std::string& resolved, const BuildList* list) {
    // Recipes and clips are told by their names: as JSON they would read as templates.
    if (endsWith(resolved, ".sound.json")) return recipe(resolved);
    if (endsWith(resolved, ".clip.json")) return clip(resolved);
    auto text = AssetFiles::read(resolved);
    if (!text) return report({{resolved, "", "", "file not found or unreadable"}});
    // A faulty text is found faulty by reading it only, before anything is built of it.
    if (auto error = jsonSyntaxError(*text)) {
      SceneProblem p{resolved, "", "", error->message};
      p.line = error->line;
      p.column = error->column;
      return report({p});
    }
    std::vector<SceneProblem> problems;
    auto doc = parseJsonText(*text, resolved, problems);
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
      if (p.warning) ++summary_.warnings;
      else ++summary_.problems;
    }
  }

  // Files are counted once each, also a scene checked both alone and under its build list.
  // False when the file was counted before.
  bool count(const char* kind, const std::string& file) {
    if (!counted_.insert(file).second) return false;
    ++summary_.files[kind];
    return true;
  }

  void buildList(const JsonFile& doc, const std::string& file) {
    count("build list", file);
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
    count("scene", file);
    World scratch;
    if (list) list->apply(scratch);
    // Some set-ups depend on the scene's place in the build list (the menu shows no cover), as
    // the game loads it: by the list that reached it, else the game's own list.
    const BuildEntry* entry = list ? list->byScene(file) : gameBuildList().byScene(file);
    scratch.activeSceneIndex = entry ? entry->index : -1;
    SceneLoader loader(scratch, options());
    loader.loadSceneJson(doc.value, file, doc.duplicates);
    report(loader.problems());
    runTypeChecks(scratch, file, loader.problems(), true);
    usedAssets(loader);
  }

  void templ(const std::string& file) {
    count("template", file);
    World scratch;
    LoadOptions o = options();
    o.absolutePathsResolvedLater = true;
    SceneLoader loader(scratch, o);
    loader.loadTemplate(file);
    report(loader.problems());
    runTypeChecks(scratch, file, loader.problems(), false);
    usedAssets(loader);
  }

  // The recipes and clips a file uses are files checked with it. A recipe's or a clip's own
  // fault was reported at the field that names it (the place a designer fixes); what a clip
  // itself uses (its pictures, the recipes its events play) is checked here, once a run.
  void usedAssets(const SceneLoader& loader) {
    for (const auto& [kind, paths] : loader.assetsUsed())
      for (const auto& path : paths) {
        if (!AssetFiles::read(path) || !count(kind.c_str(), path) || kind != "clip") continue;
        try {
          clipContents(path, ClipLibrary::load(path));
        } catch (const ClipError&) {
          // reported at the field
        }
      }
  }

  void recipe(const std::string& file) {
    count("sound recipe", file);
    auto text = AssetFiles::read(file);
    if (!text) return report({{file, "", "", "file not found or unreadable"}});
    try {
      parseRecipeText(*text, file);
    } catch (const RecipeError& e) {
      report({assetProblem(file, e.what())});
    }
  }

  void clip(const std::string& file) {
    count("clip", file);
    auto text = AssetFiles::read(file);
    if (!text) return report({{file, "", "", "file not found or unreadable"}});
    try {
      clipContents(file, ClipLibrary::parse(*text, file));
    } catch (const ClipError& e) {
      report({assetProblem(file, e.what())});
    }
  }

  // The pictures a clip's sprite tracks show and the sound recipes its events name.
  void clipContents(const std::string& file, const Clip& clip) {
    std::vector<SceneProblem> problems;
    for (size_t t = 0; t < clip->tracks.size(); ++t)
      for (const Sprite& s : clip->tracks[t].sprites)
        if (s && s->missing)
          problems.push_back({file, "", "tracks[" + std::to_string(t) + "]",
                              "sprite \"" + s->path + "\" is missing, not an image or too large"});
    for (size_t e = 0; e < clip->events.size(); ++e) {
      const std::string* arg = std::get_if<std::string>(&clip->events[e].argument);
      if (!arg || !endsWith(*arg, ".sound.json")) continue;
      const std::string recipePath = AssetFiles::resolve(*arg);
      const std::string where = "events[" + std::to_string(e) + "].argument";
      auto text = AssetFiles::read(recipePath);
      if (!text) {
        problems.push_back({file, "", where, "sound recipe \"" + recipePath + "\" not found"});
        continue;
      }
      count("sound recipe", recipePath);
      try {
        parseRecipeText(*text, recipePath);
      } catch (const RecipeError& err) {
        problems.push_back({file, "", where, std::string("sound recipe ") + err.what()});
      }
    }
    report(problems);
  }

  const BuildList& gameBuildList() {
    if (!gameList_) {
      std::vector<SceneProblem> ignored;  // the list itself is checked when it is named
      auto list = readBuildList(kBuildListPath, ignored);
      gameList_ = list ? std::move(*list) : BuildList{};
    }
    return *gameList_;
  }

  void runTypeChecks(World& world, const std::string& file, const std::vector<SceneProblem>& loaded, bool isScene) {
    std::set<std::pair<std::string, std::string>> reported;
    for (const auto& p : loaded) reported.insert({p.objectPath, p.field});
    report(checkComponents(world, file, isScene, reported));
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
  std::set<std::string> counted_;
  std::vector<std::unique_ptr<BuildList>> lists_;
  std::optional<BuildList> gameList_;
  ValidationSummary summary_;
};

// A null entry in a list of references: no list wants one, and the behaviour walking the list
// would stop there.
void checkNullEntries(const Component& c, std::vector<CheckProblem>& out) {
  for (const FieldInfo& f : c.type().fields) {
    if (f.typeName != "array of reference") continue;
    json list = f.write(c);
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].is_null()) {
        CheckProblem p{f.name + "[" + std::to_string(i) + "]", "is empty: give it an object path or remove the entry"};
        p.emptyRequired = true;  // a template's absolute paths are left to its scene
        out.push_back(std::move(p));
      }
  }
}

}  // namespace

void checkObject(const SceneObject& o, const std::string& file, bool isScene,
                 const std::set<std::pair<std::string, std::string>>& alreadyReported, std::vector<SceneProblem>& out) {
  std::string where;  // paths cost a walk up the tree: only for objects with a problem
  for (const auto& c : o.components()) {
    if (c->isDestroyed()) continue;
    std::vector<CheckProblem> found;
    checkNullEntries(*c, found);
    for (const TypeCheck& check : c->type().checks) {
      // A check that trips over what it inspects reports that instead of ending the run.
      try {
        check(*c, found);
      } catch (const std::exception& e) {
        found.push_back({"", std::string("its check could not finish: ") + e.what()});
      }
    }
    for (auto& f : found) {
      if ((f.emptyRequired || f.sceneWide) && !isScene) continue;
      if (where.empty()) where = o.path();
      std::string label = f.field.empty() ? c->typeName() : c->typeName() + "." + f.field;
      if (!f.objectPath.empty()) label = f.field;
      const std::string& at = f.objectPath.empty() ? where : f.objectPath;
      // A field the loader reported (an unresolved path) is not reported again, nor its entries.
      std::string whole = label.substr(0, label.find('['));
      if (alreadyReported.count({at, label}) || alreadyReported.count({at, whole})) continue;
      SceneProblem p{file, at, label, f.message};
      p.warning = f.warning;
      out.push_back(std::move(p));
    }
  }
}

std::vector<SceneProblem> checkComponents(World& world, const std::string& file, bool isScene,
                                          const std::set<std::pair<std::string, std::string>>& alreadyReported) {
  std::vector<SceneProblem> problems;
  for (SceneObject* o : world.allObjects()) checkObject(*o, file, isScene, alreadyReported, problems);
  return problems;
}

int ValidationSummary::fileCount() const {
  int n = 0;
  for (const auto& [kind, count] : files) n += count;
  return n;
}

ValidationSummary validateContent(const std::vector<std::string>& files, std::ostream& out) {
  // What the libraries log while files load (a sprite not found) the validator reports itself.
  const bool echo = Log::echo();
  Log::setEcho(false);
  Validator v(out);
  for (const auto& f : files) v.check(f);
  Log::setEcho(echo);
  return v.summary();
}

int validateFiles(const std::vector<std::string>& files, std::ostream& out) {
  return std::min(validateContent(files, out).problems, 255);
}

std::string describeFiles(const ValidationSummary& summary) {
  // In the order a designer thinks of them: what holds the others first.
  static const char* const kinds[][2] = {{"build list", "build lists"}, {"scene", "scenes"},
                                         {"template", "templates"},     {"sound recipe", "sound recipes"},
                                         {"clip", "clips"}};
  std::vector<std::string> parts;
  for (const auto& k : kinds) {
    auto it = summary.files.find(k[0]);
    if (it == summary.files.end() || it->second == 0) continue;
    parts.push_back(std::to_string(it->second) + " " + (it->second == 1 ? k[0] : k[1]));
  }
  if (parts.empty()) return "no files";
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i)
    out += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return out;
}

}  // namespace playrooms
