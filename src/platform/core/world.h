// World: the game's runtime. It owns every scene object, runs the frame
// in one fixed order for every backend, and hosts the systems (physics, tweens, sequences,
// audio, rendering...) that modules attach.
//
// Frame order:
//   1. input + starts   (Input::beginFrame turns queued events into this frame's phases; then
//                        start() of every component waiting for its first frame, so no moment
//                        below reaches a component before its start)
//   2. fixed steps      (0.02 s of game time each: WorldSystem::fixedStep, trigger contacts)
//   3. pointer phase    (pointer down / drag / up on colliders)
//   4. start + update   (start() of components made since step 1, then update() of every
//                        enabled component of an active object, in creation order)
//   5. sequences        (timed sequences, delayed actions)
//   6. tweens
//   7. late update
//   8. render
//   9. end of frame     (deferred destroys flushed, queued end-of-frame work such as scene loads)
//
// Within each of these, the systems run in the order of their slots (SystemSlot below), never
// in the order the content happened to ask for them first:
//   audio            pointer: sounds started last frame advance; sequences: play-on-awake
//                    channels start; render: device volumes follow the channels
//   UI               pointer: button presses and clicks, before any collider hears the pointer
//   physics          fixed steps: trigger contacts; pointer: collider down / drag / up
//   sequences        sequences: timed sequences
//   delayed actions  sequences: delayed actions, after the sequences of the frame
//   animation        tweens: animation players advance (their clip events run here)
//   tweens           tweens: node tweens, after the animation players
//   effects, draws   render: particle and line batches, then the draw list (no phase work)
//   scenes           end of frame: a pending scene load
// Systems outside the runtime take the last slot and run in the order they were attached.
//
// Lifecycle: a component added to an active object gets awake() and onEnable() at once;
// activating a hierarchy enables parents before children, deactivating and destroying go
// children first. While a scene file is loading, these moments wait until the whole file exists.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/layer_table.h"
#include "platform/core/scene_object.h"
#include "platform/core/sorting_layer_table.h"
#include "platform/core/time.h"

namespace playrooms {

enum class FramePhase { Pointer, Sequences, Tweens, Render, EndOfFrame };

// What the app as a whole goes through, as the window or the headless runner sees it.
enum class AppEvent { Background, Quit };

class World;

// The fixed place of each runtime system in every phase (see the order above).
enum class SystemSlot { Audio, Ui, Physics, Sequences, DelayedActions, Animation, Tweens, Effects, Draws, Scenes, Other };

class AudioSystem;
class UiSystem;
class Physics;
class SequenceRunner;
class DelayedActionRunner;
class AnimSystem;
class TweenRunner;
class EffectDraws;
class DrawSources;
class SceneManager;

template <class S>
inline constexpr SystemSlot kSystemSlot = SystemSlot::Other;
template <> inline constexpr SystemSlot kSystemSlot<AudioSystem> = SystemSlot::Audio;
template <> inline constexpr SystemSlot kSystemSlot<UiSystem> = SystemSlot::Ui;
template <> inline constexpr SystemSlot kSystemSlot<Physics> = SystemSlot::Physics;
template <> inline constexpr SystemSlot kSystemSlot<SequenceRunner> = SystemSlot::Sequences;
template <> inline constexpr SystemSlot kSystemSlot<DelayedActionRunner> = SystemSlot::DelayedActions;
template <> inline constexpr SystemSlot kSystemSlot<AnimSystem> = SystemSlot::Animation;
template <> inline constexpr SystemSlot kSystemSlot<TweenRunner> = SystemSlot::Tweens;
template <> inline constexpr SystemSlot kSystemSlot<EffectDraws> = SystemSlot::Effects;
template <> inline constexpr SystemSlot kSystemSlot<DrawSources> = SystemSlot::Draws;
template <> inline constexpr SystemSlot kSystemSlot<SceneManager> = SystemSlot::Scenes;

// A runtime service attached to the world; it hears the frame phases and object changes.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void fixedStep(World&, float /*dt*/) {}
  virtual void phase(World&, FramePhase) {}
  // The object's hierarchy went inactive, or the object is being destroyed.
  virtual void objectDeactivated(SceneObject&) {}
  virtual void objectDestroyed(SceneObject&) {}
  virtual void componentDestroyed(Component&) {}
  // A component stopped hearing its moments: it was disabled, its object went inactive, or it
  // is being destroyed (after its onDisable).
  virtual void componentDisabled(Component&) {}
  // The scene's objects are about to be destroyed for a scene load; they
  // are all still there, so a system can finish what play left half done.
  virtual void sceneClearing(World&) {}
  // A component was added to an object (before its awake when the object is active).
  virtual void componentAdded(Component&) {}
  // The app goes to the background (it may never come back) or is about to quit.
  virtual void appEvent(World&, AppEvent) {}
};

struct Screen {
  int width = 1280;
  int height = 720;
  // Safe area in pixels (x, y from the bottom left, width, height); the whole screen by default.
  float safeX = 0, safeY = 0, safeWidth = -1, safeHeight = -1;
  // Pixels along the top edge that the platform draws over the game (a banner ad while it
  // shows). The game lays itself out below them: the camera's view and every canvas.
  float coveredTop = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world behaviours talk to. The most recently constructed live world.
  static World& current();
  static World* tryCurrent();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  // This world's physics layer names and sorting layers; a new world starts from the project's.
  LayerTable& layers() { return layers_; }
  SortingLayerTable& sortingLayers() { return sortingLayers_; }

  // ---- objects ----
  SceneObject& createObject(const std::string& name, Node* parent = nullptr);
  // Deferred to the end of the frame; the object reads as destroyed at once.
  void destroy(SceneObject& object);
  void destroy(Component& component);
  // Active objects only, by exact name or tag; nullptr when none.
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // "/A/B/C"; a name may carry "[n]" to pick the n-th sibling of that name (0-based): "/Shelf/Point[1]".
  // Inactive objects are found too.
  SceneObject* findByPath(std::string_view path) const;
  std::vector<SceneObject*> rootObjects() const;
  // Every live object, parents before children, in scene order.
  std::vector<SceneObject*> allObjects() const;
  // The id the next object made will get: ids only grow, so objects made after a moment have
  // ids from it on.
  uint64_t nextObjectId() const { return nextId_; }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const;

  // ---- frame ----
  // One frame of `realDt` seconds of real time (game time is scaled by the time scale).
  void frame(float realDt);
  // Runs f as one moment of `component`: a SetupError (or any exception) is caught and logged
  // with object path, behaviour and operation; the caller goes on with the next handler.
  template <class F>
  void guarded(const Component* component, const char* operation, F&& f);
  void reportError(const Component* component, const char* operation, const std::exception& error);
  void runAtEndOfFrame(std::function<void()> work);
  // Runs now the before-first-frame step of every component still waiting for it, as the next
  // frame would before its updates: for work that needs a started scene before anything is drawn.
  void startPending() { runStarts(); }
  // Tells every system what the app goes through (see AppEvent).
  void appEvent(AppEvent event);

  // ---- systems ----
  template <class S>
  S& system();
  template <class S>
  S* findSystem() const;

  // ---- scene loading support ----
  // Lifecycle moments of components created between begin and end wait until end.
  void beginLoad();
  void endLoad();
  bool loading() const { return loadDepth_ > 0; }
  // Lets every system finish the play of the scene that is about to go (a held item lands, a
  // settling drop comes to rest), while all of it is still there.
  void finishPlayOfScene();
  // Destroys every object not marked to survive scene loads, immediately (end of frame only),
  // after finishing their play.
  void clearSceneObjects();
  int activeSceneIndex = -1;
  std::string activeSceneName;
  std::string activeSceneFile;  // the content path it was loaded from ("scenes/menu.json")

  // ---- used by SceneObject, Node and Component ----
  Component& attach(SceneObject& object, std::shared_ptr<Component> component, const TypeInfo& type);
  void setActive(SceneObject& object, bool active);
  void setEnabled(Component& component, bool enabled);
  void onReparented(SceneObject& object, bool wasActiveInHierarchy);
  int rootIndexOf(const SceneObject& object) const;
  void setRootIndex(SceneObject& object, int index);
  bool inFrame() const { return inFrame_; }
  // Nodes whose own transform or parent changed since the last take, each listed once; their
  // descendants moved with them. Swapped into `out` (whose old entries are dropped). The
  // physics system takes them to re-sync only the shapes that moved.
  void takeMovedNodes(std::vector<Node*>& out);
  void logMovedNode(Node& node) { movedNodes_.push_back(&node); }

 private:
  void refreshHierarchy(SceneObject& object, bool parentActive);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void flushDestroyed();
  void runStarts();
  void forEachCallable(void (Component::*moment)(), const char* name);
  void compactComponents();
  void addSystem(std::type_index type, SystemSlot slot, std::unique_ptr<WorldSystem> system);
  // Every system in slot order: the runtime's by slot, then the others as attached. By index,
  // so that a system attached meanwhile (the first tween made in a trigger handler) is safe.
  template <class F>
  void forEachSystem(F&& f);

  Time time_;
  Input input_;
  Screen screen_;
  LayerTable layers_;
  SortingLayerTable sortingLayers_;
  uint64_t nextId_ = 1;
  std::vector<std::shared_ptr<SceneObject>> objects_;  // owns every object, creation order
  std::vector<SceneObject*> roots_;                     // root objects in scene order
  // Every live component, oldest first. Plain pointers: components are freed only in
  // flushDestroyed, which drops them from these lists first.
  std::vector<Component*> creationOrder_;
  std::vector<Component*> pendingStart_;  // enabled, not yet started
  std::vector<Component*> frameCallers_;  // those that want update/lateUpdate, creation order
  std::vector<std::shared_ptr<SceneObject>> pendingDestroyObjects_;
  std::vector<std::shared_ptr<Component>> pendingDestroyComponents_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<Component*> pendingActivation_;  // created while loading
  std::vector<Node*> movedNodes_;               // see takeMovedNodes
  uint64_t nextComponentOrder_ = 1;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;  // owners, attach order
  std::array<WorldSystem*, static_cast<size_t>(SystemSlot::Other)> slots_{};      // the runtime's, by slot
  std::vector<WorldSystem*> others_;                                                // the rest, attach order
  int loadDepth_ = 0;
  bool inFrame_ = false;
  World* previous_ = nullptr;
};

// ---- templates ----

template <class F>
void World::guarded(const Component* component, const char* operation, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    reportError(component, operation, e);
  }
}

template <class S>
S& World::system() {
  if (S* s = findSystem<S>()) return *s;
  // A system's constructor may attach the systems it relies on first.
  auto owned = std::make_unique<S>(*this);
  S& ref = *owned;
  addSystem(typeid(S), kSystemSlot<S>, std::move(owned));
  return ref;
}

template <class S>
S* World::findSystem() const {
  if constexpr (kSystemSlot<S> != SystemSlot::Other) {
    return static_cast<S*>(slots_[static_cast<size_t>(kSystemSlot<S>)]);
  } else {
    for (auto& [type, s] : systems_)
      if (type == typeid(S)) return static_cast<S*>(s.get());
    return nullptr;
  }
}

template <class F>
void World::forEachSystem(F&& f) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i]) f(*slots_[i]);
  for (size_t i = 0; i < others_.size(); ++i) f(*others_[i]);
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : creationOrder_) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c))
      if (includeInactive || c->object().activeInHierarchy()) out.push_back(t);
  }
  return out;
}

template <class T>
T* World::findComponent(bool includeInactive) const {
  for (Component* c : creationOrder_) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c))
      if (includeInactive || c->object().activeInHierarchy()) return t;
  }
  return nullptr;
}

}  // namespace playrooms
