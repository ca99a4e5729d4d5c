#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string_view>

#include "platform/core/asset_files.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/sprite.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/scene/content_json.h"
#include "platform/scene/object_path.h"

namespace playrooms {

using nlohmann::json;

// One object reference waiting for finish(). `pending_` owns it and `readFields_` keeps a raw
// pointer, through which a second read of the same field sets `cancelled`. `bind` is given the
// object that was found and returns an error text, empty on success.
struct SceneLoader::PendingRef {
  std::string file;
  std::weak_ptr<SceneObject> holder;
  std::string label;  // "Type.field" for problems
  std::string path;
  std::function<std::string(SceneObject&)> bind;
  bool cancelled = false;
};

// A sorting-layer name read from the file, checked once the file is done (an override may
// still change it).
struct SceneLoader::Checked {
  std::weak_ptr<Component> component;
  const FieldInfo* field = nullptr;
  std::string file;
};

// What codecs see while a field is read: where the field is, so deferred references and asset
// paths can be reported against it.
class SceneLoader::Context : public FieldReadContext, public LayerSource {
 public:
  explicit Context(SceneLoader& loader) : loader_(loader) {}

  const LayerTable& layerTable() const override { return loader_.world_.layers(); }

  void resolveLater(const std::string& path, std::function<std::string(SceneObject&)> bind) override {
    auto p = std::make_unique<PendingRef>();
    p->file = *file;
    p->holder = holder->shared_from_this();
    p->label = label();
    p->path = path;
    p->bind = std::move(bind);
    loader_.readFields_[FieldKey{component, *key}].push_back(p.get());
    loader_.pending_.push_back(std::move(p));
  }

  std::string assetPath(const std::string& path) const override {
    auto resolved = AssetFiles::contentPath(path);
    if (!resolved)
      throw FieldError("content path \"" + path.substr(0, 200) + "\" is not inside the content folder \"" +
                       AssetFiles::root() + "\"");
    if (loader_.options_.checkAssets) {
      // Keyed by what the file must be, so a sound used as a sprite is still caught.
      const std::string& fieldType = field->typeName;
      const bool image = fieldType.find("sprite") != std::string::npos;
      auto [it, fresh] = loader_.assetState_.try_emplace((image ? "image:" : "file:") + *resolved, AssetFault{});
      if (fresh) it->second = inspect(*resolved, image);
      if (!it->second.message.empty()) loader_.problem(*file, holder, label(), it->second.message);
      if (const char* kind = assetKind(fieldType)) loader_.assetsUsed_[kind].insert(*resolved);
    }
    return *resolved;
  }

  bool checksAssets() const override { return loader_.options_.checkAssets; }

  // What is wrong with an asset file, once per file and use: empty when nothing.
  static AssetFault inspect(const std::string& resolved, bool image) {
    auto text = AssetFiles::read(resolved);
    if (!text) return {"asset file \"" + resolved + "\" not found"};
    if (!image) return {};
    if (!looksLikeImage(*text)) return {"asset file \"" + resolved + "\" is not a PNG or SVG image"};
    int w = 0, h = 0;
    if (isPngData(*text) && imagePixelSize(*text, w, h) && (w > kMaxSpritePixels || h > kMaxSpritePixels))
      return {"asset file \"" + resolved + "\" is " + std::to_string(w) + " x " + std::to_string(h) +
              " pixels; a PNG sprite is at most " + std::to_string(kMaxSpritePixels) +
              " on a side (the game draws a placeholder): scale it down and raise pixelsPerUnit to keep its size"};
    return {};
  }

  // The kinds of asset the validator checks and counts as files of their own.
  static const char* assetKind(const std::string& fieldType) {
    if (fieldType.find("audio clip") != std::string::npos) return "sound recipe";
    if (fieldType == "clip" || fieldType == "array of clip" || fieldType == "states") return "clip";
    return nullptr;
  }

  static bool looksLikeImage(const std::string& data) {
    // The eight signature bytes are compared by length, which leaves out the array's closing zero.
    // Data shorter than that compares unequal and goes on to the SVG test.
    static const char png[] = "\x89PNG\r\n\x1a\n";
    if (data.compare(0, 8, png, 8) == 0) return true;
    // An SVG is XML whose root element is <svg>; a prolog and comments may come first.
    auto at = data.find("<svg");
    // The tag must start within the first 4096 bytes, so the same text deep inside some other file
    // does not count.
    return at != std::string::npos && at < 4096;
  }

  // The field being read, for the length of its read: pointed at, not copied, as every field
  // of a scene passes through here.
  const std::string* file = nullptr;
  SceneObject* holder = nullptr;
  Component* component = nullptr;
  const std::string* key = nullptr;
  const FieldInfo* field = nullptr;
  std::string label() const { return component->typeName() + "." + *key; }

 private:
  SceneLoader& loader_;
};

SceneLoader::SceneLoader(World& world, LoadOptions options)
    : world_(world), options_(options), context_(std::make_unique<Context>(*this)) {}

// Defined here, where PendingRef and Context are complete, because destroying a unique_ptr needs
// the full type.
SceneLoader::~SceneLoader() = default;

// Every listed problem passes through here except the closing count that finish() adds. Past the
// cap a problem is neither logged nor kept, only counted.
void SceneLoader::addProblem(SceneProblem p) {
  if (full()) {
    ++unlisted_;
    return;
  }
  if (options_.logProblems) Log::warning(formatProblem(p));
  problems_.push_back(std::move(p));
}

bool SceneLoader::full() const { return static_cast<int>(problems_.size()) >= kMaxProblems; }

void SceneLoader::problem(const std::string& file, const SceneObject* object, const std::string& field,
                          const std::string& message) {
  // Past the cap nothing is listed, so no path is worked out: a file with a fault in every one
  // of many same-named objects stays quick to load.
  if (full()) {
    ++unlisted_;
    return;
  }
  problem(file, object ? object->path() : std::string(), field, message);
}

void SceneLoader::problem(const std::string& file, const std::string& objectPath, const std::string& field,
                          const std::string& message) {
  addProblem({file, objectPath, field, message});
}

namespace {
std::string shown(const json& j) { return shownValue(j); }

// A number that fits a float, for the object keys read here directly.
float finiteFloat(const json& v) {
  double d = v.get<double>();
  // Written as a negated <= so that a NaN is refused as well; 1e39 fits a double but not a float.
  if (!(std::fabs(d) <= FLT_MAX)) throw FieldError("number " + jsonExcerpt(v) + " is beyond the range of a float");
  return static_cast<float>(d);
}

void requireFinite(Vec3 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    throw FieldError("a number is beyond the range of a float");
}
}  // namespace

// ---- files ---------------------------------------------------------------------------------

bool SceneLoader::loadScene(const std::string& path) {
  std::vector<SceneProblem> found;
  auto doc = contentJson(path, found);
  for (auto& p : found) addProblem(std::move(p));
  if (!doc) return false;
  return loadSceneJson(doc->value, AssetFiles::resolve(path), doc->duplicates);
}

bool SceneLoader::loadSceneJson(const json& doc, const std::string& file, const std::vector<JsonDuplicateKey>& duplicates) {
  if (!doc.is_object()) {
    problem(file, "", "", "a scene file holds one JSON object with \"objects\", not " + shown(doc));
    return false;
  }
  noteDuplicates(duplicates, file);
  reportDuplicates(doc, file, "", "");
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
  endOfBuiltIds_ = world_.nextObjectId();
  if (options_.runLifecycle) world_.endLoad();
  return true;
}

SceneObject* SceneLoader::loadTemplate(const std::string& path, Node* parent) {
  std::string resolved = AssetFiles::resolve(path);
  std::vector<SceneProblem> found;
  auto doc = contentJson(resolved, found);
  for (auto& p : found) addProblem(std::move(p));
  if (!doc) return nullptr;
  if (!doc->value.is_object()) {
    problem(resolved, "", "", "a template file holds one JSON object, not " + shown(doc->value));
    return nullptr;
  }
  noteDuplicates(doc->duplicates, resolved);
  world_.beginLoad();
  templateStack_.push_back(resolved);
  SceneObject* o = buildObject(doc->value, parent, resolved);
  templateStack_.pop_back();
  if (o) built_.push_back(o);
  finish();
  if (options_.runLifecycle) world_.endLoad();
  return o;
}

void SceneLoader::declareLayers(const json& doc, const std::string& file) {
  // A scene's own names hold for the world it is loaded into; the scene manager starts every
  // scene from the project's tables, so they never reach the next scene.
  if (auto it = doc.find("layers"); it != doc.end()) {
    if (!it->is_array()) problem(file, "", "layers", "expected an array of layer names, got " + shown(*it));
    else
      for (const json& n : *it) {
        if (!n.is_string()) problem(file, "", "layers", "expected a layer name, got " + shown(n));
        else if (n.get<std::string>().empty()) problem(file, "", "layers", "a layer needs a name");
        else if (world_.layers().declare(n.get<std::string>()) < 0)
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
    if (ok) world_.sortingLayers().set(std::move(names));
    else problem(file, "", "sortingLayers", "expected an array of sorting layer names, bottom first");
  }
}

void SceneLoader::noteDuplicates(const std::vector<JsonDuplicateKey>& duplicates, const std::string& file) {
  // The key is the address of the JSON object that holds the duplicate, and one object may have
  // several. The lookups below therefore need the same document, not a copy of it.
  for (const auto& d : duplicates) duplicates_.emplace(d.owner, Duplicate{d, file});
}

void SceneLoader::reportDuplicates(const json& object, const std::string& file, const std::string& objectPath,
                                   const std::string& fieldPrefix) {
  if (duplicates_.empty() || !object.is_object()) return;
  auto [from, to] = duplicates_.equal_range(&object.get_ref<const json::object_t&>());
  for (auto it = from; it != to; ++it) {
    // A template built many times comes through here each time; the flag keeps its duplicates to
    // one report.
    if (it->second.reported) continue;
    it->second.reported = true;
    problem(file, objectPath, fieldPrefix + it->second.key.key, duplicateKeyMessage(it->second.key.key));
  }
}

void SceneLoader::reportDuplicatesWithin(const json& value, const std::string& file, const std::string& objectPath,
                                         const std::string& field) {
  if (duplicates_.empty()) return;
  std::vector<const json*> open{&value};
  while (!open.empty()) {
    const json* v = open.back();
    open.pop_back();
    if (v->is_object()) {
      auto [from, to] = duplicates_.equal_range(&v->get_ref<const json::object_t&>());
      for (auto it = from; it != to; ++it) {
        if (it->second.reported) continue;
        it->second.reported = true;
        problem(file, objectPath, field, duplicateKeyMessage(it->second.key.key));
      }
    }
    if (v->is_object() || v->is_array())
      for (const json& e : *v) open.push_back(&e);
  }
}

const json* SceneLoader::templateJson(const std::string& path, const std::string& file, const std::string& where,
                                      std::string& resolved) {
  auto inside = AssetFiles::contentPath(path);
  if (!inside) {
    problem(file, where, "template",
            "content path \"" + path.substr(0, 200) + "\" is not inside the content folder \"" + AssetFiles::root() + "\"");
    return nullptr;
  }
  resolved = *inside;
  for (const std::string& open : templateStack_)
    if (open == resolved) {
      problem(file, where, "template", "template \"" + resolved + "\" includes itself");
      return nullptr;
    }
  if (static_cast<int>(templateStack_.size()) >= kMaxTemplateNesting) {
    problem(file, where, "template", "templates nest at most " + std::to_string(kMaxTemplateNesting) + " deep");
    return nullptr;
  }
  if (auto it = templates_.find(resolved); it != templates_.end()) return &it->second->value;
  std::vector<SceneProblem> found;
  auto doc = contentJson(resolved, found);
  for (auto& p : found) {
    if (p.line > 0) addProblem(std::move(p));  // a syntax error, at its place in the template
    else problem(file, where, "template", "template file \"" + resolved + "\" not found");
  }
  if (!doc) return nullptr;
  if (!doc->value.is_object()) {
    problem(resolved, "", "", "a template file holds one JSON object, not " + shown(doc->value));
    return nullptr;
  }
  noteDuplicates(doc->duplicates, resolved);
  return &templates_.emplace(resolved, std::move(doc)).first->second->value;
}

// ---- objects -------------------------------------------------------------------------------

namespace {
std::string pathOf(const Node* n) { return n ? n->object().path() : std::string(); }
}  // namespace

SceneObject* SceneLoader::buildObject(const json& j, Node* parent, const std::string& file) {
  // No error inside one object may end the load of the others.
  try {
    return buildObjectUnguarded(j, parent, file);
  } catch (const std::exception& e) {
    problem(file, parent ? &parent->object() : nullptr, parent ? "children" : "objects", e.what());
    return nullptr;
  }
}

SceneObject* SceneLoader::buildObjectUnguarded(const json& j, Node* parent, const std::string& file) {
  // Paths are worked out only when a problem needs one: building must not cost a walk over the
  // siblings for every object.
  const char* listKey = parent ? "children" : "objects";
  if (!j.is_object()) {
    problem(file, parent ? &parent->object() : nullptr, listKey, "expected an object, got " + shown(j));
    return nullptr;
  }
  if (parent && parent->depth() >= Node::kMaxDepth) {
    problem(file, parent ? &parent->object() : nullptr, listKey,
            "objects nest at most " + std::to_string(Node::kMaxDepth) + " deep; this child and what it holds are left out");
    return nullptr;
  }
  if (objectCount_ >= kMaxObjects) {
    if (!tooManyObjects_)
      problem(file, parent ? &parent->object() : nullptr, listKey,
              "one load builds at most " + std::to_string(kMaxObjects) + " objects; the rest are left out");
    tooManyObjects_ = true;
    return nullptr;
  }
  if (auto t = j.find("template"); t != j.end()) {
    // The object does not exist yet, so its path is put together from the parent's and its own
    // name: "/Room/Lid", "/Lid" for a root, or "/Room/?" without a name.
    auto where = [&] {
      auto n = j.find("name");
      return pathOf(parent) + "/" + (n != j.end() && n->is_string() ? n->get<std::string>() : std::string("?"));
    };
    if (!t->is_string()) {
      problem(file, where(), "template", "expected a template file path, got " + shown(*t));
    } else if (std::string resolved; const json* tj = templateJson(t->get<std::string>(), file, where(), resolved)) {
      // On the stack while its objects are built, for the tests in templateJson. The guarded
      // buildObject is called so that an ordinary exception does not skip the pop.
      templateStack_.push_back(resolved);
      SceneObject* o = buildObject(*tj, parent, resolved);
      templateStack_.pop_back();
      if (o) {
        // The instance's own keys go over the template's values, and `file` is again the file that
        // holds the instance, since problems with these keys lie there.
        applyObject(*o, j, file, false);
        return o;
      }
    }
    // Without its template the object is still built from what it says itself, so references
    // to it resolve and its children load.
  }
  std::string name = "Object";
  if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  // Counted only where an object is really created; a template instance was counted in the nested
  // call and has returned above.
  ++objectCount_;
  SceneObject& o = world_.createObject(name, parent);
  applyObject(o, j, file, false);
  return &o;
}

void SceneLoader::applyObject(SceneObject& o, const json& j, const std::string& file, bool isOverride) {
  // Keys go in a fixed order (the JSON library sorts them): the name first, so that every later
  // problem carries the object's final path. One pass over the object's keys finds them all:
  // looking each up again by name cost a scene change more than building its objects.
  enum Key { kName, kTag, kLayer, kActive, kPosition, kLocalPosition, kRotation, kScale, kSurvive, kComponents,
             kChildren, kOverrides, kTemplate, kKeys };
  static constexpr std::string_view known[kKeys] = {"name",     "tag",   "layer",            "active",     "position",
                                                    "localPosition", "rotation", "scale", "surviveSceneLoad",
                                                    "components", "children", "overrides", "template"};
  const json* found[kKeys] = {};
  // Keys to speak of once the object is built (an unknown one, a template in an override), in
  // key order.
  std::vector<std::pair<const std::string*, const char*>> misplaced;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    int k = 0;
    while (k < kKeys && key != known[k]) ++k;
    if (k == kKeys) misplaced.emplace_back(&key, "unknown object key");
    else if (k == kTemplate && isOverride) misplaced.emplace_back(&key, "an override cannot change an object's template");
    else found[k] = &*it;
  }
  auto get = [&](Key key) { return found[key]; };
  if (const json* v = get(kName)) {
    if (v->is_string()) {
      o.name = v->get<std::string>();
      if (std::string why = SceneObject::nameProblem(o.name); !why.empty()) problem(file, &o, "name", why);
    } else {
      problem(file, &o, "name", "expected a string, got " + shown(*v));
    }
  }
  if (!duplicates_.empty()) reportDuplicates(j, file, o.path(), "");
  auto guard = [&](Key key, auto&& apply) {
    const json* v = get(key);
    if (!v) return;
    try {
      apply(*v);
    } catch (const std::exception& e) {
      problem(file, &o, std::string(known[key]), e.what());
    }
  };
  guard(kTag, [&](const json& v) {
    if (!v.is_string()) throwFieldType("a string", v);
    o.tag = v.get<std::string>();
  });
  guard(kLayer, [&](const json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
      if (v.is_number_unsigned() ? v.get<uint64_t>() >= 32 : (v.get<int64_t>() < 0 || v.get<int64_t>() >= 32))
        throw FieldError("a layer number is 0 to 31, got " + jsonExcerpt(v));
      o.layer = static_cast<int>(v.get<int64_t>());
      return;
    }
    if (!v.is_string()) throwFieldType("a layer name", v);
    const std::string name = v.get<std::string>();
    int index = world_.layers().find(name);
    // An unknown name is not handed a slot: nothing would pick up an object on a layer no mask
    // names, so the object stays on Default and the designer hears of it.
    if (index < 0) throw FieldError("unknown layer \"" + name + "\" (not a project layer, nor declared in the scene's \"layers\")");
    o.layer = index;
  });
  guard(kActive, [&](const json& v) {
    if (!v.is_boolean()) throwFieldType("a bool", v);
    o.setActive(v.get<bool>());
  });
  for (Key key : {kPosition, kLocalPosition})
    guard(key, [&](const json& v) {
      Vec3 p;
      FieldCodec<Vec3>::read(p, v, *context_);
      requireFinite(p);
      o.node().setLocalPosition(p);
    });
  guard(kRotation, [&](const json& v) {
    Vec3 e;
    if (v.is_number()) e = {0, 0, finiteFloat(v)};
    else FieldCodec<Vec3>::read(e, v, *context_);
    requireFinite(e);
    o.node().setLocalEulerAngles(e);
  });
  guard(kScale, [&](const json& v) {
    Vec3 s;
    if (v.is_number()) {
      float f = finiteFloat(v);
      s = {f, f, f};
    } else if (v.is_array() && v.size() == 2) {
      Vec2 s2;
      FieldCodec<Vec2>::read(s2, v, *context_);
      s = {s2.x, s2.y, 1};
    } else {
      FieldCodec<Vec3>::read(s, v, *context_);
    }
    requireFinite(s);
    // A zero axis flattens the object and everything under it out of sight, and touches on it
    // cannot be mapped back into its space.
    if (s.x == 0 || s.y == 0 || s.z == 0) throw FieldError("a scale of 0 makes the object and its children vanish");
    o.node().setLocalScale(s);
  });
  guard(kSurvive, [&](const json& v) {
    if (!v.is_boolean()) throwFieldType("a bool", v);
    o.surviveSceneLoad = v.get<bool>();
    if (o.surviveSceneLoad && o.parentObject())
      throw FieldError("only root objects survive scene loads; its root is destroyed with the scene");
  });
  if (const json* v = get(kComponents)) applyComponents(o, *v, file);
  if (const json* v = get(kChildren)) {
    if (!v->is_array()) problem(file, &o, "children", "expected an array of objects, got " + shown(*v));
    else
      for (const json& child : *v) buildObject(child, &o.node(), file);
  }
  if (const json* v = get(kOverrides)) {
    if (!v->is_object()) {
      problem(file, &o, "overrides", "expected {\"Child/Path\": {...}}, got " + shown(*v));
    } else {
      if (!duplicates_.empty()) reportDuplicates(*v, file, o.path(), "overrides.");
      for (auto& [rel, ov] : v->items()) {
        SceneObject* target = resolveObjectPath(world_, &o, rel);
        if (!target || (target != &o && !target->node().isChildOf(o.node()))) {
          std::string why = objectPathError(rel);
          problem(file, &o, "overrides",
                  why.empty() ? "no object \"" + rel + "\" under this one" : "object path \"" + rel + "\": " + why);
        } else if (!ov.is_object()) {
          problem(file, &o, "overrides", "expected an object for \"" + rel + "\", got " + shown(ov));
        } else {
          applyObject(*target, ov, file, true);
        }
      }
    }
  }
  for (const auto& [key, message] : misplaced) problem(file, &o, *key, message);
}

// ---- components ----------------------------------------------------------------------------

void SceneLoader::applyComponents(SceneObject& o, const json& list, const std::string& file) {
  if (!list.is_array()) {
    problem(file, &o, "components", "expected an array of components, got " + shown(list));
    return;
  }
  std::map<std::string, int> seen;
  for (const json& entry : list) applyComponent(o, entry, file, seen);
}

void SceneLoader::applyComponent(SceneObject& o, const json& entry, const std::string& file,
                                 std::map<std::string, int>& seen) {
  if (!entry.is_object()) {
    problem(file, &o, "components", "expected {\"type\": ...}, got " + shown(entry));
    return;
  }
  auto t = entry.find("type");
  if (t == entry.end() || !t->is_string()) {
    problem(file, &o, "components", "a component needs a \"type\"");
    return;
  }
  const std::string type = t->get<std::string>();
  const TypeInfo* info = TypeRegistry::global().find(type);
  if (!info) {
    problem(file, &o, type, "unknown component type \"" + type + "\"");
    return;
  }
  if (!duplicates_.empty()) reportDuplicates(entry, file, o.path(), type + ".");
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
    checkCompanions(o, *info, file);
    c = &o.addComponent(*info);
  }
  using namespace std::string_view_literals;
  for (auto& [key, value] : entry.items()) {
    if (key == "type"sv) continue;
    if (key == "enabled"sv) {
      if (value.is_boolean()) c->setEnabled(value.get<bool>());
      else problem(file, &o, type + ".enabled", "expected a bool, got " + shown(value));
      continue;
    }
    readField(*c, key, value, file);
  }
}

void SceneLoader::checkCompanions(SceneObject& o, const TypeInfo& info, const std::string& file) {
  // A missing companion is added with its defaults by addComponent: the object works as it is,
  // so only a companion that cannot be made is a problem. Listing one lets its fields be set.
  for (std::type_index companion : info.companions)
    if (!TypeRegistry::global().find(companion))
      problem(file, &o, info.name, "needs a companion component of a type that is not registered");
}

void SceneLoader::readField(Component& c, const std::string& key, const json& value, const std::string& file) {
  auto label = [&] { return c.typeName() + "." + key; };  // only a problem needs it
  const FieldInfo* f = c.type().findField(key);
  if (!f) {
    problem(file, &c.object(), label(), "unknown field");
    return;
  }
  if (!duplicates_.empty()) reportDuplicatesWithin(value, file, c.object().path(), label());
  // Read again (an override over a template's value): the earlier read's binders point into
  // storage the new read may have replaced.
  if (!readFields_.empty())
    if (auto read = readFields_.find(FieldKey{&c, key}); read != readFields_.end()) {
      for (PendingRef* p : read->second) p->cancelled = true;
      readFields_.erase(read);
    }
  context_->file = &file;
  context_->holder = &c.object();
  context_->component = &c;
  context_->key = &key;
  context_->field = f;
  try {
    f->read(c, value, *context_);
  } catch (const std::exception& e) {
    problem(file, &c.object(), label(), e.what());
  }
  using namespace std::string_view_literals;
  if (key == "sortingLayerName"sv && f->typeName == "string"sv) checked_.push_back({c.shared_from_this(), f, file});
}

// ---- end of a file -------------------------------------------------------------------------

void SceneLoader::finish() {
  // Every object of the load exists by now, so a reference may name one listed further down the
  // file.
  for (auto& p : pending_) {
    if (p->cancelled) continue;
    // A holder that has gone gives null: a relative path then finds nothing, while one from the
    // root still resolves.
    auto holder = p->holder.lock();
    SceneObject* target = resolveObjectPath(world_, holder.get(), p->path);
    if (!target) {
      // With absolutePathsResolvedLater, a path from the root that finds nothing is left
      // unreported; a relative one still counts as unresolved, and an impossible index is a fault
      // either way.
      bool placedLater = options_.absolutePathsResolvedLater && !p->path.empty() && p->path.front() == '/';
      std::string why = objectPathError(p->path);
      if (!why.empty()) problem(p->file, holder.get(), p->label, "object path \"" + p->path + "\": " + why);
      else if (!placedLater) problem(p->file, holder.get(), p->label, "unresolved reference \"" + p->path + "\"");
      continue;
    }
    std::string error = p->bind(*target);
    if (!error.empty()) problem(p->file, holder.get(), p->label, error);
  }
  pending_.clear();
  // These point at the entries just freed, so they must go before any further field is read.
  readFields_.clear();
  std::set<std::pair<const Component*, const FieldInfo*>> seen;
  for (auto& c : checked_) {
    auto component = c.component.lock();
    // A field set by a template and again by an override was queued twice; the set lets it be
    // checked once.
    if (!component || component->isDestroyed() || !seen.insert({component.get(), c.field}).second) continue;
    // The value is taken from the component itself, so the last write is the one judged.
    json name = c.field->write(*component);
    if (name.is_string() && !world_.sortingLayers().known(name.get<std::string>()))
      problem(c.file, &component->object(), component->typeName() + "." + c.field->name,
              "unknown sorting layer \"" + name.get<std::string>() + "\"");
  }
  checked_.clear();
  // Keys written twice where the loader never looked (inside a value no field read) are still
  // reported, by their place in the text.
  for (auto& [owner, d] : duplicates_)
    if (!d.reported) {
      SceneProblem p{d.file, "", "", duplicateKeyMessage(d.key.key)};
      p.line = d.key.line;
      p.column = d.key.column;
      addProblem(std::move(p));
    }
  // The keys are addresses in a document that may be freed after this load; left here, they could
  // match an unrelated object of the next one.
  duplicates_.clear();
  if (unlisted_ > 0) {
    // Pushed directly, since addProblem would only count it: the list can thus hold one more than
    // the cap. Something was counted only because the list was full, so back() exists.
    problems_.push_back({problems_.back().file, "", "",
                         std::to_string(unlisted_) + " more problems not listed (at most " +
                             std::to_string(kMaxProblems) + " are listed per load)"});
    if (options_.logProblems) Log::warning(formatProblem(problems_.back()));
    unlisted_ = 0;
  }
}

}  // namespace playrooms
