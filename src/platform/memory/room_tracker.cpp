/*
 * Notes how a scene's objects start, tells later what differs, and puts such differences back into
 * a freshly started room. The constructor takes the starting values, changes() compares the live
 * objects with them and writes entries, and apply() carries entries out in fixed steps. Objects go
 * by the path they had at the start, so an entry still finds one that play has moved elsewhere.
 * apply() leaves the starting values alone, so changes() after it tells the restored differences
 * again. The tracker must therefore be made before anything is put back or played with.
 */
#include "platform/memory/room_tracker.h"

#include <algorithm>
#include <optional>

#include "platform/anim/anim_player.h"
#include "platform/core/asset_files.h"
#include "platform/core/layers.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace playrooms {

using nlohmann::json;

namespace {

// Bits of RoomTracker::driven_: what a looping clip keeps setting on an object.
constexpr uint8_t kDrivenPosition = 1, kDrivenRotation = 2, kDrivenScale = 4, kDrivenActive = 8, kDrivenColor = 16,
                  kDrivenSprite = 32;

uint8_t drivenBit(TrackProperty p) {
  switch (p) {
    case TrackProperty::LocalPosition: return kDrivenPosition;
    case TrackProperty::LocalRotation: return kDrivenRotation;
    case TrackProperty::LocalScale: return kDrivenScale;
    case TrackProperty::Active: return kDrivenActive;
    case TrackProperty::Color: return kDrivenColor;
    case TrackProperty::Sprite: return kDrivenSprite;
  }
  return 0;
}

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json quat(Quat q) { return json::array({q.x, q.y, q.z, q.w}); }
// Compared exactly, part by part. A quaternion with all its signs turned counts as changed, though
// putting it back gives the same rotation.
bool sameQuat(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

float number(const json& j) {
  // FieldErrors thrown here and by the readers below end in applyOne(), which turns them into a
  // note in `skipped`.
  if (!j.is_number()) throw FieldError("expected a number, got " + std::string(j.type_name()));
  return finiteFloat(j, "a number");
}
Vec3 readVec(const json& j) {
  if (!j.is_array() || j.size() != 3) throw FieldError("expected [x, y, z]");
  return {number(j[0]), number(j[1]), number(j[2])};
}
Quat readQuat(const json& j) {
  if (!j.is_array() || j.size() != 4) throw FieldError("expected [x, y, z, w]");
  return Quat{number(j[0]), number(j[1]), number(j[2]), number(j[3])};
}

// Content paths in a remembered room are written as the content folder names them
// ("sprites/a.svg"), so the room is the same whichever folder the game runs from next time.
void relativeToContent(json& j) {
  if (j.is_string()) {
    std::string& text = j.get_ref<std::string&>();
    const std::string& root = AssetFiles::root();
    // The slash must follow the root. With the root "/data/content", "/data/content/sprites/a.svg"
    // becomes "sprites/a.svg", while "/data/content2/a.svg" stays whole.
    if (!root.empty() && text.size() > root.size() && text.compare(0, root.size(), root) == 0 && text[root.size()] == '/')
      text.erase(0, root.size() + 1);
  } else if (j.is_structured()) {
    for (json& child : j) relativeToContent(child);
  }
}

bool keptApart(const SceneObject& o) {
  for (const auto& c : o.components())
    if (c->type().keptApart) return true;
  return false;
}

bool ambient(const SceneObject& o) {
  for (const auto& c : o.components())
    if (c->type().ambient) return true;
  return false;
}

}  // namespace

// `fields` and `state` run in step with the type's own lists: entry k here is the starting value
// of field k there, and changes() relies on that. The weak pointer lets the component be destroyed
// while it is tracked.
struct RoomTracker::TrackedComponent {
  std::weak_ptr<Component> component;
  const TypeInfo* type = nullptr;
  int ordinal = 0;  // among the object's components of this type
  bool enabled = true;
  std::vector<json> fields;  // as they started, in the type's field order (see valueOf)
  std::vector<json> state;
};

// Filled by the constructor and only read afterwards. `parent` and `sibling` tell the place at the
// start, not the present one.
struct RoomTracker::TrackedObject {
  std::weak_ptr<SceneObject> object;
  std::string key;
  bool remembered = false;  // else only known by key, for parents and references
  int parent = -1;          // index of the parent's entry, -1 for a root
  int sibling = 0;
  bool active = true;
  Vec3 position, scale;
  Quat rotation;
  std::vector<TrackedComponent> components;
};

// Field values read back from entries: references by key (the fields with targets) or, inside
// other values (a list of calls), by the path the object has now that the hierarchy is back.
class RoomTracker::RestoreContext : public FieldReadContext, public LayerSource {
 public:
  RestoreContext(World& world, const RoomTracker& tracker) : world_(world), tracker_(tracker) {}
  const LayerTable& layerTable() const override { return world_.layers(); }
  // As scene files: a picture or a sound from the content folder, never a file elsewhere.
  std::string assetPath(const std::string& path) const override {
    std::optional<std::string> inside = AssetFiles::contentPath(path);
    if (!inside) throw FieldError("\"" + path.substr(0, 200) + "\" is not inside the content folder");
    return *inside;
  }
  // Despite the name, the reference is bound at once, because the objects exist by the time fields
  // are read. The first failure is kept in `error` for applyOne() to report.
  void resolveLater(const std::string& path, std::function<std::string(SceneObject&)> bind) override {
    SceneObject* target = byKey ? tracker_.objectByKey(path) : world_.findByPath(path);
    if (!target) {
      if (error.empty()) error = "no object " + path;
      return;
    }
    std::string why = bind(*target);
    if (!why.empty() && error.empty()) error = why;
  }
  bool byKey = true;
  std::string error;

 private:
  World& world_;
  const RoomTracker& tracker_;
};

RoomTracker::RoomTracker(World& world, const std::function<bool(const SceneObject&)>& builtFromFile)
    : world_(world) {
  // Parents must come first: indexOf() below finds a parent only when it already has its entry.
  const std::vector<SceneObject*> all = world.allObjects();  // parents before children
  objects_.reserve(all.size());
  std::vector<char> apart;  // per entry: it or an object above it is kept apart
  for (SceneObject* o : all) {
    if (!builtFromFile(*o)) continue;
    TrackedObject t;
    t.object = o->shared_from_this();
    t.key = o->path();
    const int parentIndex = indexOf(o->parentObject());
    // Being kept apart passes down to any depth, since the parent's flag is settled before the
    // child is reached. `apart` and objects_ grow together, so one index serves both.
    const bool isApart = keptApart(*o) || (parentIndex >= 0 && apart[static_cast<size_t>(parentIndex)]);
    apart.push_back(isApart);
    // An ambient component rules out its own object only; the children are judged by themselves.
    t.remembered = !isApart && !ambient(*o) && !o->node().root().object().surviveSceneLoad;
    // Both "no parent" (-1) and "parent not tracked" (-2) are stored as -1.
    t.parent = parentIndex >= 0 ? parentIndex : -1;
    t.sibling = o->node().siblingIndex();
    t.active = o->activeSelf();
    t.position = o->node().localPosition();
    t.rotation = o->node().localRotation();
    t.scale = o->node().localScale();
    index_[o] = static_cast<int>(objects_.size());
    byKey_[t.key] = static_cast<int>(objects_.size());
    objects_.push_back(std::move(t));
  }
  // Components once every key is known, since references name keys.
  for (auto& t : objects_) track(t);
}

void RoomTracker::track(TrackedObject& t) {
  if (!t.remembered) return;
  auto o = t.object.lock();
  if (!o || o->isDestroyed()) return;
  std::unordered_map<const TypeInfo*, int> seen;
  for (const auto& c : o->components()) {
    if (c->isDestroyed()) continue;
    TrackedComponent tc;
    tc.component = c;
    tc.type = &c->type();
    // Counted per type: two components of one type get 0 and 1 whatever stands between them.
    // apply() finds a component by its type name and this number.
    tc.ordinal = seen[tc.type]++;
    tc.enabled = c->enabled();
    for (const FieldInfo& f : tc.type->fields) tc.fields.push_back(valueOf(f, *c));
    for (const FieldInfo& f : tc.type->state) tc.state.push_back(valueOf(f, *c));
    // Players are gathered from remembered objects only, so a clip on an ambient object does not
    // keep the room from being calm.
    if (auto player = std::dynamic_pointer_cast<AnimPlayer>(c)) players_.push_back(player);
    t.components.push_back(std::move(tc));
  }
}

RoomTracker::~RoomTracker() = default;

// Gives the entry's index, -1 for no object, and -2 for an object that has no entry, such as one
// made during play. Callers treat the two negative results differently.
int RoomTracker::indexOf(const SceneObject* o) const {
  if (!o) return -1;
  auto it = index_.find(o);
  // The address of a destroyed object may be taken by a new one: only a live match counts.
  if (it == index_.end() || objects_[static_cast<size_t>(it->second)].object.lock().get() != o) return -2;
  return it->second;
}

// The key is the path at the start, so this finds a moved object under its old name. It also finds
// objects that are not remembered, which may still serve as parents or targets.
SceneObject* RoomTracker::objectByKey(const std::string& key) const {
  auto it = byKey_.find(key);
  if (it == byKey_.end()) return nullptr;
  auto o = objects_[static_cast<size_t>(it->second)].object.lock();
  return o && !o->isDestroyed() ? o.get() : nullptr;
}

bool RoomTracker::remembers(const SceneObject& o) const {
  int i = indexOf(&o);
  return i >= 0 && objects_[static_cast<size_t>(i)].remembered;
}

json RoomTracker::valueOf(const FieldInfo& f, const Component& c) {
  try {
    if (!f.targets) return f.write(c);
    // References as entry indexes: cheap to compare, and the same whatever path the object has.
    targets_.clear();
    f.targets(c, targets_);
    // An empty reference gives -1, and one to an untracked object gives -2.
    if (f.singleTarget) return targets_.empty() ? -1 : indexOf(targets_.front());
    json out = json::array();
    for (const SceneObject* o : targets_) out.push_back(indexOf(o));
    return out;
  } catch (const std::exception& e) {
    // A failure becomes a value as well: while the same error lasts it compares equal and counts
    // as no change, and external() keeps it out of the entries.
    return json(std::string("<unreadable: ") + e.what() + ">");
  }
}

// Turns a value from valueOf() into the form an entry holds, with indexes as keys. False means
// that it cannot be told, and the caller leaves the field out.
bool RoomTracker::external(const FieldInfo& f, const json& value, json& out) const {
  if (!f.targets) {
    if (value.is_string() && value.get_ref<const std::string&>().rfind("<unreadable", 0) == 0) return false;
    out = value;
    relativeToContent(out);
    return true;
  }
  auto keyOf = [&](const json& index, json& key) {
    int i = index.get<int>();
    // A target without a key cannot be named. The list [3, -1] becomes the key of entry 3 and a
    // null, but [3, -2] is refused whole, not written with a gap.
    if (i == -2) return false;
    key = i < 0 ? json(nullptr) : json(objects_[static_cast<size_t>(i)].key);
    return true;
  };
  // The text that stands for an unreadable value is no integer, so it is refused here, and by the
  // array test below for lists.
  if (f.singleTarget) return value.is_number_integer() && keyOf(value, out);
  if (!value.is_array()) return false;
  out = json::array();
  for (const json& i : value) {
    json key;
    if (!keyOf(i, key)) return false;
    out.push_back(std::move(key));
  }
  return true;
}

void RoomTracker::markLoopDriven() {
  // Built anew at each call, as loops start and stop during play. What a loop keeps setting would
  // differ from one look to the next and cause a save each time, so changes() passes over the
  // marked properties.
  driven_.assign(objects_.size(), 0);
  std::vector<LoopDriven> found;
  for (const auto& weak : players_) {
    auto player = weak.lock();
    if (!player || player->isDestroyed()) continue;
    found.clear();
    player->loopDriven(found);
    for (const LoopDriven& d : found) {
      int i = indexOf(&d.node->object());
      if (i >= 0) driven_[static_cast<size_t>(i)] |= drivenBit(d.property);
    }
  }
}

bool RoomTracker::clipUnderWay() const {
  for (const auto& weak : players_) {
    auto player = weak.lock();
    if (player && !player->isDestroyed() && player->isPlayingOnce()) return true;
  }
  return false;
}

void RoomTracker::forEachRemembered(const std::function<void(SceneObject&)>& f) const {
  for (const auto& t : objects_) {
    if (!t.remembered) continue;
    // Holding the pointer keeps the object in memory while `f` runs, even if `f` destroys it.
    auto o = t.object.lock();
    if (o && !o->isDestroyed()) f(*o);
  }
}

void RoomTracker::markOutOfOrder() {
  // Among the children an object started with, those still under it keep their order unless
  // play moved one: a child that now comes after one it started before is out of order (its
  // place is kept); the others keep theirs by themselves, however many siblings came and went.
  outOfOrder_.assign(objects_.size(), 0);
  auto walk = [&](int parent, const auto& children, auto objectOf) {
    // `latest` is the highest starting place met so far. Children that started as A, B, C and now
    // stand C, A, B give 2 for C, so A (0) and B (1) are marked. If A is merely gone, B and C
    // still rise and neither is marked.
    int latest = -1;
    for (const auto* child : children) {
      int i = indexOf(objectOf(child));
      if (i < 0) continue;
      const TrackedObject& t = objects_[static_cast<size_t>(i)];
      if (t.parent != parent) continue;  // moved in from elsewhere: its parent entry places it
      if (t.sibling < latest) outOfOrder_[static_cast<size_t>(i)] = 1;
      else latest = t.sibling;
    }
  };
  walk(-1, world_.rootObjects(), [](const SceneObject* o) { return o; });
  for (size_t i = 0; i < objects_.size(); ++i) {
    auto o = objects_[i].object.lock();
    if (o && !o->isDestroyed() && o->node().childCount() > 0)
      walk(static_cast<int>(i), o->node().children(), [](const Node* n) { return &n->object(); });
  }
}

std::vector<json> RoomTracker::changes() {
  markLoopDriven();
  markOutOfOrder();
  std::vector<json> out;
  for (size_t i = 0; i < objects_.size(); ++i) {
    TrackedObject& t = objects_[i];
    if (!t.remembered) continue;
    // Stays null until the first change is noted, so an object as designed gives no entry at all.
    json entry;
    auto change = [&](const char* name, json value) {
      if (entry.is_null()) entry = {{"path", t.key}};
      entry[name] = std::move(value);
    };
    auto o = t.object.lock();
    if (!o || o->isDestroyed()) {
      // A removed object needs nothing else told, as apply() destroys it before the other steps.
      change("removed", true);
      out.push_back(std::move(entry));
      continue;
    }
    const uint8_t driven = driven_[i];
    Node& node = o->node();
    const int parent = indexOf(o->parentObject());
    // Under an object made by code there is no key to name the parent by: left as it is.
    if (parent != -2 && (parent != t.parent || outOfOrder_[i])) {
      change("parent", parent < 0 ? json(nullptr) : json(objects_[static_cast<size_t>(parent)].key));
      // Goes with the parent each time, since the parent alone does not say where among its
      // children the object stands.
      change("sibling", node.siblingIndex());
    }
    if (!(driven & kDrivenActive) && o->activeSelf() != t.active) change("active", o->activeSelf());
    if (!(driven & kDrivenPosition) && node.localPosition() != t.position) change("position", vec(node.localPosition()));
    if (!(driven & kDrivenRotation) && !sameQuat(node.localRotation(), t.rotation))
      change("rotation", quat(node.localRotation()));
    if (!(driven & kDrivenScale) && node.localScale() != t.scale) change("scale", vec(node.localScale()));

    json components = json::array();
    for (TrackedComponent& tc : t.components) {
      auto c = tc.component.lock();
      // A destroyed component gets no entry, so on the next visit it is there again as designed.
      if (!c || c->isDestroyed()) continue;
      json ce;
      auto componentChange = [&](const char* group, const std::string& name, json value) {
        if (ce.is_null()) ce = {{"type", tc.type->name}, {"index", tc.ordinal}};
        if (group) ce[group][name] = std::move(value);
        else ce[name] = std::move(value);
      };
      if (c->enabled() != tc.enabled) componentChange(nullptr, "enabled", c->enabled());
      // A loop that sets colour or sprite hides those two fields on sprite views only; a field
      // named "color" on another kind of component is still compared.
      const bool drivenLook = (driven & (kDrivenColor | kDrivenSprite)) && dynamic_cast<SpriteView*>(c.get());
      auto compare = [&](const std::vector<FieldInfo>& infos, const std::vector<json>& started, const char* group) {
        for (size_t k = 0; k < infos.size(); ++k) {
          const FieldInfo& f = infos[k];
          if (drivenLook && (((driven & kDrivenColor) && f.name == "color") || ((driven & kDrivenSprite) && f.name == "sprite")))
            continue;
          // References are compared as entry indexes here, so a target that was only moved does
          // not count as a change. external() makes keys of them when they are written.
          json now = valueOf(f, *c);
          // Drawn at random as the room started: the next visit draws again, so it is always told.
          if (now == started[k] && !f.keptAlways) continue;
          json value;
          if (external(f, now, value)) componentChange(group, f.name, std::move(value));
        }
      };
      compare(tc.type->fields, tc.fields, "fields");
      compare(tc.type->state, tc.state, "state");
      if (!ce.is_null()) components.push_back(std::move(ce));
    }
    if (!components.empty()) change("components", std::move(components));
    if (!entry.is_null()) out.push_back(std::move(entry));
  }
  return out;
}

// ---- putting back ------------------------------------------------------------------------------

namespace {

// The order matters. Removed objects go first so that they take up no sibling places, and parents
// come before transforms because positions are local to them. Fields wait for the hierarchy, since
// some of their values name objects by present path. kSteps only ends the loop.
enum Step { kRemove, kParent, kTransform, kFields, kFlags, kState, kSteps };

}  // namespace

RoomTracker::Restored RoomTracker::apply(const std::vector<json>& entries) {
  Restored r;
  std::vector<std::pair<TrackedObject*, const json*>> found;
  for (const json& e : entries) {
    const std::string key = e.value("path", "");
    auto it = byKey_.find(key);
    TrackedObject* t = it == byKey_.end() ? nullptr : &objects_[static_cast<size_t>(it->second)];
    // An entry may name an object that was never in the scene, one that is not remembered, or one
    // already gone; all three are reported alike and the rest go on.
    if (!t || !t->remembered || t->object.expired()) {
      r.missing.push_back(key);
      continue;
    }
    // These pointers stay good through all the steps, because neither `entries` nor objects_
    // changes size here.
    found.emplace_back(t, &e);
  }
  RestoreContext ctx(world_, *this);
  // Each step runs over all the objects before the next begins, as an entry may need a parent or a
  // target that a later entry puts in place.
  for (int step = kRemove; step < kSteps; ++step) {
    if (step == kTransform) {
      // Places among siblings once every object has its parent, lowest first, so that each
      // lands where it was.
      std::vector<std::pair<int, TrackedObject*>> placed;
      for (auto& [t, e] : found)
        if (e->contains("sibling") && (*e)["sibling"].is_number_integer())
          placed.emplace_back((*e)["sibling"].get<int>(), t);
      // Placing index 0 after index 3 could push the latter to 4, so the low ones go first. Equal
      // indexes, as under different parents, keep the order of the entries.
      std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (auto& [index, t] : placed)
        if (auto o = t->object.lock(); o && !o->isDestroyed()) o->node().setSiblingIndex(index);
    }
    for (auto& [t, e] : found) applyOne(*t, *e, step, ctx, r);
  }
  // Counts the entries whose object was found, even if some of their values were skipped.
  r.objects = found.size();
  return r;
}

// Does one step's share for one entry. The first three steps end inside the switch; the later ones
// go on to the active flag and the components. A value that cannot be put back is noted, and the
// object keeps what it has.
void RoomTracker::applyOne(TrackedObject& t, const json& e, int step, RestoreContext& ctx, Restored& r) {
  auto o = t.object.lock();
  if (!o || o->isDestroyed()) return;
  auto note = [&](const std::string& what, const std::string& why) { r.skipped.push_back(t.key + ": " + what + ": " + why); };
  Node& node = o->node();
  try {
    switch (step) {
      case kRemove:
        if (e.value("removed", false)) world_.destroy(*o);
        return;
      case kParent: {
        if (!e.contains("parent")) return;
        const json& p = e["parent"];
        Node* parent = nullptr;
        if (!p.is_null()) {
          SceneObject* po = p.is_string() ? objectByKey(p.get<std::string>()) : nullptr;
          if (!po) return note("parent", "no object " + p.dump());
          // An object placed under itself or its own descendant would close the hierarchy into a
          // ring.
          if (po == o.get() || po->node().isChildOf(node)) return note("parent", p.dump() + " is inside it");
          parent = &po->node();
        }
        // Local values are kept because changes() compares local ones: a position that was not
        // written is the same under the new parent, and holding the world position would alter it.
        node.setParent(parent, /*worldPositionStays=*/false);
        return;
      }
      case kTransform:
        if (e.contains("position")) node.setLocalPosition(readVec(e["position"]));
        if (e.contains("rotation")) node.setLocalRotation(readQuat(e["rotation"]));
        if (e.contains("scale")) node.setLocalScale(readVec(e["scale"]));
        return;
      default: break;
    }
  } catch (const std::exception& ex) {
    // Values set before the failure stay: an unreadable rotation leaves the position applied and
    // the scale untouched.
    return note("transform", ex.what());
  }

  if (step == kFlags && e.contains("active") && e["active"].is_boolean()) o->setActive(e["active"].get<bool>());
  if (!e.contains("components") || !e["components"].is_array()) return;
  for (const json& ce : e["components"]) {
    const std::string type = ce.value("type", "");
    const int ordinal = ce.value("index", 0);
    TrackedComponent* tc = nullptr;
    for (auto& candidate : t.components)
      if (candidate.type->name == type && candidate.ordinal == ordinal) tc = &candidate;
    auto c = tc ? tc->component.lock() : nullptr;
    if (!c || c->isDestroyed()) {
      // Noted in one step only; the flag and state steps come by here again and would repeat it.
      if (step == kFields) note(type + "[" + std::to_string(ordinal) + "]", "no such component");
      continue;
    }
    auto readAll = [&](const std::vector<FieldInfo>& infos, const char* group) {
      if (!ce.contains(group) || !ce[group].is_object()) return;
      for (auto& [name, value] : ce[group].items()) {
        const FieldInfo* f = nullptr;
        for (const FieldInfo& candidate : infos)
          if (candidate.name == name) f = &candidate;
        if (!f) {
          note(type + "." + name, "no such field");
          continue;
        }
        // A field with targets was written with keys, while other values hold present paths, so
        // the context is switched for each field.
        ctx.byKey = static_cast<bool>(f->targets);
        // One context serves all the fields, so an error left from the field before would be noted
        // against this one.
        ctx.error.clear();
        try {
          f->read(*c, value, ctx);
        } catch (const std::exception& ex) {
          // A thrown error and one left by resolveLater() both end in `error`, giving one note per
          // field, and the next field is still read.
          ctx.error = ex.what();
        }
        if (!ctx.error.empty()) note(type + "." + name, ctx.error);
      }
    };
    if (step == kFields) readAll(tc->type->fields, "fields");
    if (step == kFlags && ce.contains("enabled") && ce["enabled"].is_boolean()) c->setEnabled(ce["enabled"].get<bool>());
    if (step == kState) readAll(tc->type->state, "state");
  }
}

}  // namespace playrooms
