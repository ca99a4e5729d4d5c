#include "platform/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace playrooms {

namespace {
World* g_current = nullptr;
}

// Each world remembers the one it replaces, so worlds destroyed in reverse order of creation make
// their predecessors current again.
World::World() : previous_(g_current) { g_current = this; }

World::~World() {
  // Tear down as a scene unload would, so components hear onDisable/onDestroy. Flush first:
  // objects destroyed outside a frame must be gone before the roots are walked.
  flushDestroyed();
  // Walks a copy, because an onDisable or onDestroy handler may create or reorder roots.
  for (SceneObject* root : std::vector<SceneObject*>(roots_)) destroy(*root);
  flushDestroyed();
  objects_.clear();
  // Systems go last, since the destroy calls above still report to them. The plain pointers in
  // slots_ and others_ are dropped before systems_ frees their targets.
  slots_.fill(nullptr);
  others_.clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

World& World::current() {
  if (!g_current) throw std::logic_error("no World exists");
  return *g_current;
}

World* World::tryCurrent() { return g_current; }

// ---- objects ---------------------------------------------------------------------------------

SceneObject& World::createObject(const std::string& name, Node* parent) {
  auto object = std::make_shared<SceneObject>(*this, name, nextId_++);
  SceneObject& ref = *object;
  objects_.push_back(std::move(object));
  if (parent) {
    parent->children_.push_back(&ref.node());
    ref.node().parent_ = parent;
    // Copied directly, with no refresh. attach reads this flag to decide whether a new component
    // wakes at once.
    ref.activeInHierarchy_ = parent->object().activeInHierarchy();
  } else {
    roots_.push_back(&ref);
  }
  ref.node().touch();
  return ref;
}

void World::destroy(SceneObject& object) {
  if (object.destroyed_) return;
  // Children first, as an unload would.
  for (Node* child : std::vector<Node*>(object.node().children())) destroy(child->object());
  for (auto& c : object.components_) destroy(*c);
  object.destroyed_ = true;
  // The queue shares ownership, so the object stays valid until a flush. Children were queued
  // before their parent.
  pendingDestroyObjects_.push_back(object.shared_from_this());
}

// onDisable comes before onDestroy, and each runs only if its counterpart did: a component on an
// object that was never active gets neither. The systems hear about it in either case, with
// destroyed_ already set.
void World::destroy(Component& component) {
  if (component.destroyed_) return;
  deactivateComponent(component);
  if (component.awoken_) guarded(&component, "onDestroy", [&] { component.onDestroy(); });
  component.destroyed_ = true;
  forEachSystem([&](WorldSystem& s) { s.componentDestroyed(component); });
  pendingDestroyComponents_.push_back(component.shared_from_this());
}

void World::flushDestroyed() {
  // Destroying may queue more (an onDestroy destroying others): loop until quiet. Each pass
  // costs what it destroys plus one sweep of the lists, so destroying N objects is linear.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    compactComponents();  // before anything is freed: the lists hold plain pointers
    // Taking the queue into a local leaves the member empty for whatever gets destroyed during
    // this pass; the outer loop then picks that up.
    auto components = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& c : components) {
      auto& list = c->owner_->components_;
      list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    auto objects = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    bool anyRoot = false, anyLogged = false;
    // The whole batch is marked before any unlinking, because children are queued ahead of their
    // parents. A parent that is going too can then be recognised and needs no sweep.
    for (auto& o : objects) o->node().flushing_ = true;
    std::vector<Node*> survivingParents;  // parents that stay and lose children in this batch
    for (auto& o : objects) {
      forEachSystem([&](WorldSystem& s) { s.objectDestroyed(*o); });
      Node& node = o->node();
      if (Node* parent = node.parent_) {
        // Unlinked both ways: something may still hold the object (a contact's exit to come).
        if (!parent->flushing_) survivingParents.push_back(parent);
        node.parent_ = nullptr;
      } else {
        anyRoot = true;
      }
      // Children were destroyed with it; drop any links left so nothing points at freed nodes.
      for (Node* child : node.children_) child->parent_ = nullptr;
      node.children_.clear();
      // moveLogged_ means the node is listed in movedNodes_, so that list is swept only when a
      // node of this batch is in it.
      anyLogged = anyLogged || node.moveLogged_;
    }
    // One sweep per surviving parent, however many of its children go.
    std::sort(survivingParents.begin(), survivingParents.end());
    survivingParents.erase(std::unique(survivingParents.begin(), survivingParents.end()), survivingParents.end());
    // The children's flags can still be read here because the local batch keeps their objects
    // alive until the pass ends.
    for (Node* parent : survivingParents)
      std::erase_if(parent->children_, [](const Node* child) { return child->flushing_; });
    if (anyRoot) std::erase_if(roots_, [](const SceneObject* o) { return o->destroyed_; });
    if (anyLogged) std::erase_if(movedNodes_, [](const Node* n) { return n->owner_->destroyed_; });
    // This may also drop objects destroyed during this very pass. The pending queue still holds
    // them, so the next pass can unlink them.
    std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& o) { return o->destroyed_; });
  }
}

// The swap hands the caller's emptied buffer back for new entries, so its capacity is reused.
// Clearing the flag lets a node be logged again.
void World::takeMovedNodes(std::vector<Node*>& out) {
  out.clear();
  out.swap(movedNodes_);
  for (Node* n : out) n->moveLogged_ = false;
}

void World::compactComponents() {
  auto dead = [](const Component* c) { return c->destroyed_; };
  std::erase_if(creationOrder_, dead);
  std::erase_if(pendingStart_, dead);
  std::erase_if(pendingActivation_, dead);
  std::erase_if(frameCallers_, dead);
}

// Searches in creation order, so the oldest active match wins when names repeat.
SceneObject* World::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

namespace {
// Splits "Name[2]" into ("Name", 2); a plain name is index 0. An index no object can have
// gives -1, which matches nothing.
std::pair<std::string_view, int> splitIndex(std::string_view part) {
  auto p = SceneObject::parsePathPart(part);
  return p ? std::pair{p->name, p->index} : std::pair{part, -1};
}
}  // namespace

// Descends one level per path part. For "/Shelf/Point[1]" it takes the first live root named
// Shelf, then the second live child named Point.
SceneObject* World::findByPath(std::string_view path) const {
  if (path.empty() || path.front() != '/') return nullptr;
  std::vector<SceneObject*> level(roots_.begin(), roots_.end());
  SceneObject* found = nullptr;
  size_t pos = 1;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    auto [name, index] = splitIndex(path.substr(pos, next - pos));
    found = nullptr;
    int seen = 0;
    for (SceneObject* o : level) {
      // Destroyed siblings don't count towards the index, even before they are flushed.
      if (o->destroyed_ || o->name != name) continue;
      if (seen++ == index) {
        found = o;
        break;
      }
    }
    if (!found) return nullptr;
    level.clear();
    for (Node* child : found->node().children()) level.push_back(&child->object());
    // After the last part this lands one past the path's length and ends the loop: for "/A/B", of
    // length 4, pos goes 1, 3, 5.
    pos = next + 1;
  }
  return found;
}

std::vector<SceneObject*> World::rootObjects() const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : roots_)
    if (!o->destroyed_) out.push_back(o);
  return out;
}

std::vector<SceneObject*> World::allObjects() const {
  std::vector<SceneObject*> out;
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    // Skips the whole subtree, as destroying an object destroys its children too.
    if (o->destroyed_) return;
    out.push_back(o);
    for (Node* child : o->node().children()) walk(&child->object());
  };
  for (SceneObject* root : roots_) walk(root);
  return out;
}

int World::rootIndexOf(const SceneObject& object) const {
  // Roots destroyed but not yet flushed still hold a place in this count; an object that isn't a
  // root gives -1.
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// The index is the final position, clamped after removal: moving A to 5 in A, B, C leaves B, C,
// clamps to 2 and gives B, C, A. The object is inserted whether or not it was listed, so it must
// be a root.
void World::setRootIndex(SceneObject& object, int index) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, &object);
}

// Expects the node's new parent to be set already. It first brings the root list in line, then
// refreshes only if the move changed the active state, as when an active object goes under an
// inactive parent.
void World::onReparented(SceneObject& object, bool wasActiveInHierarchy) {
  bool isRoot = object.node().parent() == nullptr;
  bool listed = std::find(roots_.begin(), roots_.end(), &object) != roots_.end();
  if (isRoot && !listed) roots_.push_back(&object);
  if (!isRoot && listed) roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  bool parentActive = isRoot || object.node().parent()->object().activeInHierarchy();
  if (wasActiveInHierarchy != (parentActive && object.activeSelf_)) refreshHierarchy(object, parentActive);
}

// ---- lifecycle -------------------------------------------------------------------------------

Component& World::attach(SceneObject& object, std::shared_ptr<Component> component, const TypeInfo& type) {
  Component& c = *component;
  // This number is the creation order that runStarts sorts by.
  c.order_ = nextComponentOrder_++;
  c.owner_ = &object;
  c.type_ = &type;
  object.components_.push_back(component);
  creationOrder_.push_back(&c);
  if (c.wantsFrameCalls()) frameCallers_.push_back(&c);
  forEachSystem([&](WorldSystem& s) { s.componentAdded(c); });
  // During a load the component is queued even if its object is inactive; activateComponent checks
  // that again at the end.
  if (loadDepth_ > 0) {
    pendingActivation_.push_back(&c);
  } else if (object.activeInHierarchy_) {
    activateComponent(c);
  }
  return c;
}

void World::activateComponent(Component& c) {
  if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    guarded(&c, "awake", [&] { c.awake(); });
  }
  // Everything is checked again because awake() may have disabled or destroyed the component or
  // deactivated its object.
  if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.owner_->activeInHierarchy_) {
    c.enabledCalled_ = true;
    // A component disabled and enabled again before its start gets listed twice. runStarts skips
    // the second entry, since started_ is set by then.
    if (!c.started_) pendingStart_.push_back(&c);
    guarded(&c, "onEnable", [&] { c.onEnable(); });
  }
}

void World::deactivateComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  guarded(&c, "onDisable", [&] { c.onDisable(); });
  forEachSystem([&](WorldSystem& s) { s.componentDisabled(c); });
}

void World::setActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active || object.destroyed_) return;
  object.activeSelf_ = active;
  Node* parent = object.node().parent();
  // Under an inactive parent only activeSelf_ changes; the refresh finds the same result and
  // stops.
  refreshHierarchy(object, parent ? parent->object().activeInHierarchy_ : true);
}

void World::refreshHierarchy(SceneObject& object, bool parentActive) {
  bool now = parentActive && object.activeSelf_;
  // An unchanged state ends the walk here, because the state of the descendants depends on this
  // object only through this flag.
  if (now == object.activeInHierarchy_) return;
  // Set before any handler runs, as activateComponent refuses components whose object isn't active
  // in the hierarchy.
  object.activeInHierarchy_ = now;
  if (now) {
    // Parents first: this object's components, then its children.
    if (loadDepth_ == 0)
      for (auto& c : std::vector<std::shared_ptr<Component>>(object.components_)) activateComponent(*c);
    for (Node* child : std::vector<Node*>(object.node().children())) refreshHierarchy(child->object(), true);
  } else {
    // Children first.
    for (Node* child : std::vector<Node*>(object.node().children())) refreshHierarchy(child->object(), false);
    for (auto& c : std::vector<std::shared_ptr<Component>>(object.components_)) deactivateComponent(*c);
    forEachSystem([&](WorldSystem& s) { s.objectDeactivated(object); });
  }
}

void World::setEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // The flag is stored in any case, so a component disabled while loading awakes at the end of the
  // load but isn't enabled.
  if (loadDepth_ > 0 || !c.owner_ || c.destroyed_) return;
  if (enabled) activateComponent(c);
  else deactivateComponent(c);
}

void World::beginLoad() { ++loadDepth_; }

void World::appEvent(AppEvent event) {
  forEachSystem([&](WorldSystem& s) { s.appEvent(*this, event); });
}

void World::endLoad() {
  // Only the outermost endLoad goes on, and one without a matching beginLoad does nothing. With
  // the depth at zero, components attached by an awake() below activate at once.
  if (loadDepth_ == 0 || --loadDepth_ > 0) return;
  // Awake and enable in creation order, as if every object had just been created.
  auto pending = std::move(pendingActivation_);
  pendingActivation_.clear();
  for (Component* c : pending) activateComponent(*c);
}

void World::finishPlayOfScene() {
  forEachSystem([&](WorldSystem& s) { s.sceneClearing(*this); });
}

void World::clearSceneObjects() {
  finishPlayOfScene();  // nothing left to finish when the scene manager asked first
  for (SceneObject* root : std::vector<SceneObject*>(roots_))
    if (!root->surviveSceneLoad) destroy(*root);
  flushDestroyed();
}

void World::runAtEndOfFrame(std::function<void()> work) { endOfFrame_.push_back(std::move(work)); }

void World::reportError(const Component* component, const char* operation, const std::exception& error) {
  std::string where = component && component->owner_ ? component->owner_->path() : std::string("(no object)");
  std::string type = component ? component->typeName() : std::string("-");
  Log::error("Setup error at " + where + " in " + type + "." + operation + ": " + error.what());
}

// ---- systems -------------------------------------------------------------------------------

void World::addSystem(std::type_index type, SystemSlot slot, std::unique_ptr<WorldSystem> system) {
  WorldSystem* s = system.get();
  // systems_ owns the system; slots_ and others_ only point to it. Growing the vector moves the
  // owning pointer, not the system.
  systems_.emplace_back(type, std::move(system));
  if (slot == SystemSlot::Other) others_.push_back(s);
  else slots_[static_cast<size_t>(slot)] = s;
}

// ---- the frame -------------------------------------------------------------------------------

void World::runStarts() {
  // In creation order; components enabled by a start() get theirs in this same pass. A
  // component disabled before its first frame stays listed until it is enabled and runs.
  while (true) {
    auto ready = [](const Component* c) { return !c->destroyed_ && !c->started_ && c->enabledCalled_; };
    auto it = std::find_if(pendingStart_.begin(), pendingStart_.end(), ready);
    if (it == pendingStart_.end()) break;
    // A separate batch is needed because a start() may enable components and so grow
    // pendingStart_. Those go into the next round, even if they were created earlier than some in
    // this batch.
    std::vector<Component*> batch;
    for (Component* c : pendingStart_)
      if (ready(c)) batch.push_back(c);
    std::sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    for (Component* c : batch) {
      // An earlier start() in the batch may have disabled or destroyed this one.
      if (!ready(c)) continue;
      // Set first, so a start() that throws is logged once and not tried again.
      c->started_ = true;
      guarded(c, "start", [&] { c->start(); });
    }
    std::erase_if(pendingStart_, [](const Component* c) { return c->destroyed_ || c->started_; });
  }
}

void World::forEachCallable(void (Component::*moment)(), const char* name) {
  // Components created during this pass wait for the next frame.
  size_t count = frameCallers_.size();
  // Goes by index because a handler may attach components and make the vector reallocate.
  for (size_t i = 0; i < count; ++i) {
    Component* c = frameCallers_[i];
    // A component first enabled during an update has not started yet, so it waits for the next
    // frame's runStarts.
    if (c->destroyed_ || !c->started_ || !c->enabledCalled_) continue;
    guarded(c, name, [&] { (c->*moment)(); });
  }
}

void World::frame(float realDt) {
  inFrame_ = true;
  time_.unscaledDeltaTime = realDt;
  time_.deltaTime = realDt * time_.timeScale;
  time_.realtime += realDt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  Log::setClock(time_.time);

  input_.beginFrame();
  // Whatever exists when the frame begins has started before any moment reaches it: a press or
  // a trigger contact in a room's very first frame (a long first frame in the window runs
  // several fixed steps) finds the references its start() took.
  runStarts();

  time_.fixedAccumulator += time_.deltaTime;
  // A tiny epsilon keeps 0.02 steps from drifting a frame late through float sums.
  while (time_.fixedAccumulator >= time_.fixedDeltaTime - 1e-7) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    forEachSystem([&](WorldSystem& s) { s.fixedStep(*this, time_.fixedDeltaTime); });
  }

  auto runPhase = [&](FramePhase p) { forEachSystem([&](WorldSystem& s) { s.phase(*this, p); }); };
  runPhase(FramePhase::Pointer);
  runStarts();
  forEachCallable(&Component::update, "update");
  runPhase(FramePhase::Sequences);
  runPhase(FramePhase::Tweens);
  forEachCallable(&Component::lateUpdate, "lateUpdate");
  runPhase(FramePhase::Render);

  flushDestroyed();
  runPhase(FramePhase::EndOfFrame);
  // End-of-frame work may queue more (a scene load whose objects destroy themselves).
  while (!endOfFrame_.empty()) {
    auto work = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& w : work) w();
    flushDestroyed();
  }
  inFrame_ = false;
}

}  // namespace playrooms
