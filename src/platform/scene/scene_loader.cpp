#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <functional>

#include "platform/core/asset_files.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/sorting_layers.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/object_path.h"

namespace playrooms {

using nlohmann::json;

struct SceneLoader::PendingRef {
  std::string file;
  std::weak_ptr<SceneObject> holder;
  const Component* component = nullptr;
  std::string key;    // the field's own name, to drop binders of a field read again
  std::string label;  // "Type.field" for problems
  std::string path;
  std::function<std::string(SceneObject&)> bind;
  bool cancelled = false;
};

struct SceneLoader::Checked {
  std::weak_ptr<Component> component;
  std::string file;
};

// What codecs see while a field is read: where the field is, so deferred references and asset
// paths can be reported against it.
class SceneLoader::Context : public FieldReadContext {
 public:
  explicit Context(SceneLoader& loader) : loader_(loader) {}

  void resolveLater(const std::string& path, std::function<std::string(SceneObject&)> bind) override {
    auto p = std::make_unique<PendingRef>();
    p->file = file;
    p->holder = holder->shared_from_this();
    p->component = component;
    p->key = key;
    p->label = label;
    p->path = path;
    p->bind = std::move(bind);
    loader_.pending_.push_back(std::move(p));
  }

  std::string assetPath(const std::string& path) const override {
    std::string resolved = AssetFiles::resolve(path);
    if (loader_.options_.checkAssets) {
      auto [it, fresh] = loader_.assetExists_.try_emplace(resolved, false);
      if (fresh) it->second = AssetFiles::read(resolved).has_value();
      if (!it->second) loader_.problem(file, holder->path(), label, "asset file \"" + resolved + "\" not found");
    }
    return resolved;
  }

  std::string file;
  SceneObject* holder = nullptr;
  Component* component = nullptr;
  std::string key;
  std::string label;

 private:
  SceneLoader& loader_;
};

SceneLoader::SceneLoader(World& world, LoadOptions options)
    : world_(world), options_(options), context_(std::make_unique<Context>(*this)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::addProblem(SceneProblem p) {
  if (options_.logProblems) Log::warning(formatProblem(p));
  problems_.push_back(std::move(p));
}

void SceneLoader::problem(const std::string& file, const std::string& objectPath, const std::string& field,
                          const std::string& message) {
  addProblem({file, objectPath, field, message});
}

namespace {
std::string shown(const json& j) { return std::string(j.type_name()) + " " + j.dump().substr(0, 40); }
}  // namespace

// ---- files ---------------------------------------------------------------------------------

bool SceneLoader::loadScene(const std::string& path) {
  std::vector<SceneProblem> found;
  auto doc = readJsonFile(path, found);
  for (auto& p : found) addProblem(std::move(p));
  if (!doc) return false;
  return loadSceneJson(*doc, AssetFiles::resolve(path));
}

bool SceneLoader::loadSceneJson(const json& doc, const std::string& file) {
  if (!doc.is_object()) {
    problem(file, "", "", "a scene file holds one object with \"objects\"");
    return false;
  }
  world_.beginLoad();
  if (auto it = doc.find("name"); it != doc.end()) {
    if (it->is_string()) sceneName_ = it->get<std::string>();
    else problem(file, "", "name", "expected a string, got " + shown(*it));
  }
  declareLayers(doc, file);
  if (auto it = doc.find("objects"); it != doc.end()) {
    if (!it->is_array()) {
      problem(file, "", "objects", "expected an array of objects, got " + shown(*it));
    } else {
      for (const json& o : *it)
        if (SceneObject* built = buildObject(o, nullptr, file)) built_.push_back(built);
    }
  } else {
    problem(file, "", "objects", "a scene file needs an \"objects\" array");
  }
  for (auto& [key, value] : doc.items())
    if (key != "name" && key != "layers" && key != "sortingLayers" && key != "objects")
      problem(file, "", key, "unknown scene key");
  finish();
  if (options_.runLifecycle) world_.endLoad();
  return true;
}

SceneObject* SceneLoader::loadTemplate(const std::string& path, Node* parent) {
  std::string resolved = AssetFiles::resolve(path);
  std::vector<SceneProblem> found;
  auto doc = readJsonFile(resolved, found);
  for (auto& p : found) addProblem(std::move(p));
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    problem(resolved, "", "", "a template file holds one object");
    return nullptr;
  }
  world_.beginLoad();
  templateStack_.push_back(resolved);
  SceneObject* o = buildObject(*doc, parent, resolved);
  templateStack_.pop_back();
  if (o) built_.push_back(o);
  finish();
  if (options_.runLifecycle) world_.endLoad();
  return o;
}

void SceneLoader::declareLayers(const json& doc, const std::string& file) {
  if (auto it = doc.find("layers"); it != doc.end()) {
    if (!it->is_array()) problem(file, "", "layers", "expected an array of layer names");
    else
      for (const json& n : *it) {
        if (!n.is_string()) problem(file, "", "layers", "expected a layer name, got " + shown(n));
        else if (Layers::index(n.get<std::string>()) < 0)
          problem(file, "", "layers", "no free layer slot for \"" + n.get<std::string>() + "\"");
      }
  }
  if (auto it = doc.find("sortingLayers"); it != doc.end()) {
    std::vector<std::string> names;
    bool ok = it->is_array();
    if (ok)
      for (const json& n : *it) {
        if (n.is_string()) names.push_back(n.get<std::string>());
        else ok = false;
      }
    if (ok) SortingLayers::set(std::move(names));
    else problem(file, "", "sortingLayers", "expected an array of sorting layer names, bottom first");
  }
}

const json* SceneLoader::templateJson(const std::string& path, const std::string& file, const std::string& where,
                                      std::string& resolved) {
  resolved = AssetFiles::resolve(path);
  for (const std::string& open : templateStack_)
    if (open == resolved) {
      problem(file, where, "template", "template \"" + resolved + "\" includes itself");
      return nullptr;
    }
  if (auto it = templates_.find(resolved); it != templates_.end()) return &it->second;
  auto text = AssetFiles::read(resolved);
  if (!text) {
    problem(file, where, "template", "template file \"" + resolved + "\" not found");
    return nullptr;
  }
  std::vector<SceneProblem> found;
  auto doc = parseJsonText(*text, resolved, found);
  for (auto& p : found) addProblem(std::move(p));
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    problem(resolved, "", "", "a template file holds one object");
    return nullptr;
  }
  return &templates_.emplace(resolved, std::move(*doc)).first->second;
}

// ---- objects -------------------------------------------------------------------------------

SceneObject* SceneLoader::buildObject(const json& j, Node* parent, const std::string& file) {
  std::string parentPath = parent ? parent->object().path() : std::string();
  if (!j.is_object()) {
    problem(file, parentPath, parent ? "children" : "objects", "expected an object, got " + shown(j));
    return nullptr;
  }
  if (auto t = j.find("template"); t != j.end()) {
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "?";
    std::string where = parentPath + "/" + name;
    if (!t->is_string()) {
      problem(file, where, "template", "expected a template file path, got " + shown(*t));
    } else if (std::string resolved; const json* tj = templateJson(t->get<std::string>(), file, where, resolved)) {
      templateStack_.push_back(resolved);
      SceneObject* o = buildObject(*tj, parent, resolved);
      templateStack_.pop_back();
      if (o) {
        applyObject(*o, j, file, false);
        return o;
      }
    }
    // Without its template the object is still built from what it says itself, so references
    // to it resolve and its children load.
  }
  std::string name = "Object";
  if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  SceneObject& o = world_.createObject(name, parent);
  applyObject(o, j, file, false);
  return &o;
}

void SceneLoader::applyObject(SceneObject& o, const json& j, const std::string& file, bool isOverride) {
  // Keys go in a fixed order (the JSON library sorts them): the name first, so that every later
  // problem carries the object's final path.
  auto get = [&](const char* key) -> const json* {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  };
  if (const json* v = get("name")) {
    if (v->is_string()) o.name = v->get<std::string>();
    else problem(file, o.path(), "name", "expected a string, got " + shown(*v));
  }
  const std::string where = o.path();
  auto guard = [&](const char* key, auto&& apply) {
    const json* v = get(key);
    if (!v) return;
    try {
      apply(*v);
    } catch (const std::exception& e) {
      problem(file, where, key, e.what());
    }
  };
  guard("tag", [&](const json& v) {
    if (!v.is_string()) throwFieldType("a string", v);
    o.tag = v.get<std::string>();
  });
  guard("layer", [&](const json& v) {
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) {
      o.layer = v.get<int>();
      return;
    }
    if (!v.is_string()) throwFieldType("a layer name", v);
    const std::string name = v.get<std::string>();
    int index = Layers::find(name);
    if (index < 0) {
      index = Layers::index(name);
      problem(file, where, "layer", "layer \"" + name + "\" is not declared in the scene's \"layers\"");
    }
    if (index < 0) throw FieldError("no free layer slot for \"" + name + "\"");
    o.layer = index;
  });
  guard("active", [&](const json& v) {
    if (!v.is_boolean()) throwFieldType("a bool", v);
    o.setActive(v.get<bool>());
  });
  for (const char* key : {"position", "localPosition"})
    guard(key, [&](const json& v) {
      Vec3 p;
      FieldCodec<Vec3>::read(p, v, *context_);
      o.node().setLocalPosition(p);
    });
  guard("rotation", [&](const json& v) {
    Vec3 e;
    if (v.is_number()) e = {0, 0, v.get<float>()};
    else FieldCodec<Vec3>::read(e, v, *context_);
    o.node().setLocalEulerAngles(e);
  });
  guard("scale", [&](const json& v) {
    Vec3 s;
    if (v.is_number()) s = {v.get<float>(), v.get<float>(), v.get<float>()};
    else if (v.is_array() && v.size() == 2) {
      Vec2 s2;
      FieldCodec<Vec2>::read(s2, v, *context_);
      s = {s2.x, s2.y, 1};
    } else FieldCodec<Vec3>::read(s, v, *context_);
    o.node().setLocalScale(s);
  });
  guard("surviveSceneLoad", [&](const json& v) {
    if (!v.is_boolean()) throwFieldType("a bool", v);
    o.surviveSceneLoad = v.get<bool>();
    if (o.surviveSceneLoad && o.parentObject())
      throw FieldError("only root objects survive scene loads; its root is destroyed with the scene");
  });
  if (const json* v = get("components")) applyComponents(o, *v, file);
  if (const json* v = get("children")) {
    if (!v->is_array()) problem(file, where, "children", "expected an array of objects, got " + shown(*v));
    else
      for (const json& child : *v) buildObject(child, &o.node(), file);
  }
  if (const json* v = get("overrides")) {
    if (!v->is_object()) {
      problem(file, where, "overrides", "expected {\"Child/Path\": {...}}, got " + shown(*v));
    } else {
      for (auto& [rel, ov] : v->items()) {
        SceneObject* target = resolveObjectPath(world_, &o, rel);
        if (!target || (target != &o && !target->node().isChildOf(o.node())))
          problem(file, where, "overrides", "no object \"" + rel + "\" under this one");
        else if (!ov.is_object())
          problem(file, where, "overrides", "expected an object for \"" + rel + "\", got " + shown(ov));
        else
          applyObject(*target, ov, file, true);
      }
    }
  }
  static const char* const known[] = {"name",  "tag",      "layer",    "active",           "position",
                                      "localPosition", "rotation", "scale", "surviveSceneLoad", "components",
                                      "children",      "overrides", "template"};
  for (auto& [key, value] : j.items()) {
    if (key == "template" && isOverride) {
      problem(file, where, key, "an override cannot change an object's template");
      continue;
    }
    if (std::find(std::begin(known), std::end(known), key) == std::end(known))
      problem(file, where, key, "unknown object key");
  }
}

// ---- components ----------------------------------------------------------------------------

void SceneLoader::applyComponents(SceneObject& o, const json& list, const std::string& file) {
  if (!list.is_array()) {
    problem(file, o.path(), "components", "expected an array of components, got " + shown(list));
    return;
  }
  std::map<std::string, int> seen;
  for (const json& entry : list) applyComponent(o, entry, file, list, seen);
}

void SceneLoader::applyComponent(SceneObject& o, const json& entry, const std::string& file, const json& siblings,
                                 std::map<std::string, int>& seen) {
  const std::string where = o.path();
  if (!entry.is_object()) {
    problem(file, where, "components", "expected {\"type\": ...}, got " + shown(entry));
    return;
  }
  auto t = entry.find("type");
  if (t == entry.end() || !t->is_string()) {
    problem(file, where, "components", "a component needs a \"type\"");
    return;
  }
  const std::string type = t->get<std::string>();
  const TypeInfo* info = TypeRegistry::global().find(type);
  if (!info) {
    problem(file, where, type, "unknown component type \"" + type + "\"");
    return;
  }
  // The n-th entry of a type takes the n-th such component already there (a template's, or one
  // added as another's companion); past those a new one is added.
  int n = seen[type]++;
  Component* c = nullptr;
  int k = 0;
  for (const auto& existing : o.components())
    if (!existing->isDestroyed() && existing->typeName() == type && k++ == n) {
      c = existing.get();
      break;
    }
  if (!c) {
    checkCompanions(o, *info, siblings, file);
    c = &o.addComponent(*info);
  }
  if (auto* sv = dynamic_cast<SpriteView*>(c)) checked_.push_back({sv->shared_from_this(), file});
  for (auto& [key, value] : entry.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      if (value.is_boolean()) c->setEnabled(value.get<bool>());
      else problem(file, where, type + ".enabled", "expected a bool, got " + shown(value));
      continue;
    }
    readField(*c, key, value, file);
  }
}

void SceneLoader::checkCompanions(SceneObject& o, const TypeInfo& info, const json& siblings, const std::string& file) {
  for (std::type_index companion : info.companions) {
    bool present = false;
    for (const auto& c : o.components())
      if (!c->isDestroyed() && std::type_index(typeid(*c)) == companion) present = true;
    if (present) continue;
    bool listed = false;
    for (const json& s : siblings)
      if (s.is_object() && s.contains("type") && s["type"].is_string())
        if (const TypeInfo* si = TypeRegistry::global().find(s["type"].get<std::string>()))
          listed = listed || si->cppType == companion;
    if (listed) continue;
    const TypeInfo* ci = TypeRegistry::global().find(companion);
    if (!ci)
      problem(file, o.path(), info.name, "needs a companion component of a type that is not registered");
    else
      problem(file, o.path(), info.name, "needs a " + ci->name + " on the same object; one was added with its defaults");
  }
}

void SceneLoader::readField(Component& c, const std::string& key, const json& value, const std::string& file) {
  const std::string label = c.typeName() + "." + key;
  const FieldInfo* f = c.type().findField(key);
  if (!f) {
    problem(file, c.object().path(), label, "unknown field");
    return;
  }
  // Read again (an override over a template's value): the earlier read's binders point into
  // storage the new read may have replaced.
  if (!readFields_.insert({&c, key}).second)
    for (auto& p : pending_)
      if (p->component == &c && p->key == key) p->cancelled = true;
  context_->file = file;
  context_->holder = &c.object();
  context_->component = &c;
  context_->key = key;
  context_->label = label;
  try {
    f->read(c, value, *context_);
  } catch (const std::exception& e) {
    problem(file, c.object().path(), label, e.what());
  }
}

// ---- end of a file -------------------------------------------------------------------------

void SceneLoader::finish() {
  for (auto& p : pending_) {
    if (p->cancelled) continue;
    auto holder = p->holder.lock();
    std::string where = holder ? holder->path() : std::string();
    SceneObject* target = resolveObjectPath(world_, holder.get(), p->path);
    if (!target) {
      bool placedLater = options_.absolutePathsResolvedLater && !p->path.empty() && p->path.front() == '/';
      if (!placedLater) problem(p->file, where, p->label, "unresolved reference \"" + p->path + "\"");
      continue;
    }
    std::string error = p->bind(*target);
    if (!error.empty()) problem(p->file, where, p->label, error);
  }
  pending_.clear();
  readFields_.clear();
  for (auto& c : checked_) {
    auto sv = std::static_pointer_cast<SpriteView>(c.component.lock());
    if (sv && !sv->isDestroyed() && !SortingLayers::known(sv->sortingLayerName))
      problem(c.file, sv->object().path(), "SpriteView.sortingLayerName",
              "unknown sorting layer \"" + sv->sortingLayerName + "\"");
  }
  checked_.clear();
}

}  // namespace playrooms
