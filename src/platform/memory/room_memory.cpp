/*
 * Carries a room's changes from one visit to the next. Entering a scene settles the room, starts a
 * tracker and puts the file's entries back; the end of a frame, leaving and app events write the
 * differences if the room is at rest. A set tracker_ is the sign that a room is being remembered,
 * and without it nothing is saved. lastWritten_ joins reading and writing: contents equal to it
 * are not written again.
 */
#include "platform/memory/room_memory.h"

#include "platform/core/log.h"
#include "platform/memory/room_file.h"
#include "platform/memory/room_store.h"
#include "platform/memory/room_tracker.h"
#include "platform/motion/motion_pending.h"
#include "platform/motion/tween.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"

namespace playrooms {

using nlohmann::json;

namespace {

// "/A, /B and 3 more": a log line names a few, and counts the rest.
std::string listed(const std::vector<std::string>& items) {
  constexpr size_t kNamed = 5;
  std::string out;
  for (size_t i = 0; i < items.size() && i < kNamed; ++i) {
    // Two items read "/A and /B". With seven, the first five are joined by commas and " and 2
    // more" follows.
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  if (items.size() > kNamed) out += " and " + std::to_string(items.size() - kNamed) + " more";
  return out;
}

// Survival is asked of the root, so a child under a surviving root is not of the room, whatever
// its own flag says.
bool ofTheRoom(const SceneObject& o) { return !o.node().root().object().surviveSceneLoad; }

}  // namespace

RoomMemory::RoomMemory(World& world) : world_(world) {
  SceneManager& scenes = world.system<SceneManager>();
  scenes.sceneLoaded.add(this, [this](int index, const std::string& name) { entered(index, name); });
  scenes.sceneUnloading.add(this, [this](int index, const std::string& name) { leaving(index, name); });
}

RoomMemory::~RoomMemory() {
  // The handlers capture `this`, so they must be off the manager's lists before this object is
  // gone.
  if (auto* scenes = world_.findSystem<SceneManager>()) {
    scenes->sceneLoaded.remove(this);
    scenes->sceneUnloading.remove(this);
  }
}

RoomStore& RoomMemory::store() {
  store_.follow(Prefs::global().storage());
  return store_;
}

bool RoomMemory::enabled() { return Prefs::global().getInt(kPreferenceKey, 1) != 0; }

void RoomMemory::entered(int buildIndex, const std::string& name) {
  // All that belongs to the last visit is dropped first, because the early return below would
  // otherwise leave the old room's tracker in place.
  tracker_.reset();
  room_.clear();
  lastWritten_.clear();
  restored_ = 0;
  changedByTouch_ = false;
  recheckAt_ = -1;
  frozen_ = false;
  // Set even when memory is off, so that forgetActiveRoom() can still drop the room's file.
  scene_ = isRoom(buildIndex) ? name : std::string();
  if (scene_.empty() || !enabled()) return;
  // The room as designed is the room once started; starting it now, before the first frame,
  // lets the remembered one replace it before anything is drawn. It is remembered at rest, so
  // it starts at rest: what the starts set moving (a door swinging shut under the opening
  // cover) is there at once.
  world_.startPending();
  // Must come before the tracker is made: a door noted halfway through its swing would count as
  // changed once it had shut.
  world_.system<TweenRunner>().finish(ofTheRoom);
  SceneManager& scenes = world_.system<SceneManager>();
  // The tracker notes the room as designed, so it is made before restore(). Made after, it would
  // take the remembered changes for the design, and the next save would leave them out.
  tracker_ = std::make_unique<RoomTracker>(world_, [&scenes](const SceneObject& o) { return scenes.builtFromSceneFile(o); });
  room_ = name;
  sceneHash_ = scenes.activeSceneHash();
  restore();
}

void RoomMemory::leaving(int, const std::string&) {
  // Comes first, as the save needs the tracker and the room name that the next lines drop.
  saveIfCalm();
  tracker_.reset();
  room_.clear();
  scene_.clear();
}

void RoomMemory::restore() {
  RoomStore& store = this->store();
  const std::string file = store.fileOf(room_);
  std::string error;
  std::optional<std::string> text = store.read(room_, error);
  if (!text) {
    // An empty error means that no file is kept, which is normal for a first visit and is not
    // logged.
    if (!error.empty()) Log::warning("Room memory " + file + " " + error + "; the room starts as designed");
    return;
  }
  RoomFileContents contents = readRoomFile(*text);
  // Moving the file away keeps the next save from replacing it. lastWritten_ stays empty, so a
  // room left as designed writes nothing.
  auto setAside = [&](const std::string& why) {
    std::string failed;
    std::string aside = store.setAside(room_, failed);
    Log::warning("Room memory " + file + " " + why + "; " +
                 (aside.empty() ? "it could not be set aside (" + failed + ")" : "kept aside as " + aside) +
                 ", and the room starts as designed");
  };
  // Tested before the other fields: a header that was not read holds the default version, which
  // would pass the next test.
  if (!contents.headerRead) return setAside("cannot be read");
  if (contents.header.version != kRoomFileVersion)
    return setAside("is of another version (" + std::to_string(contents.header.version) + ", this game reads " +
                    std::to_string(kRoomFileVersion) + ")");
  if (contents.header.room != room_) return setAside("is for another room (\"" + contents.header.room + "\")");
  // Entries name objects by path and hold only what differs from the design, so they mean nothing
  // against another scene file.
  if (contents.header.sceneHash != sceneHash_)
    return setAside("was made from another version of " + world_.system<SceneManager>().activeSceneFile());

  RoomTracker::Restored restored = tracker_->apply(contents.objects);
  restored_ = restored.objects;
  // Called once everything is back, for each remembered object and not just the changed ones. The
  // component list is copied so that a callback may add or remove components while it is walked.
  tracker_->forEachRemembered([&](SceneObject& o) {
    for (const auto& c : std::vector<std::shared_ptr<Component>>(o.components()))
      if (!c->isDestroyed()) world_.guarded(c.get(), "onRestored", [&] { c->onRestored(); });
  });
  lastWritten_ = *text;

  // One line says how it went: what is back, and what could not be.
  std::string line = "Room memory: " + room_ + " as it was left (" + std::to_string(restored.objects) +
                     " changed objects) from " + file;
  bool problems = false;
  if (contents.damaged()) {
    problems = true;
    std::vector<std::string> lost = contents.lost;
    if (contents.missingLines > 0)
      lost.push_back(std::to_string(contents.missingLines) + (contents.missingLines == 1 ? " line" : " lines") +
                     " cut off at the end");
    // The kept lines are written back at once: the room's memory must not rest on the damaged file.
    std::string failed;
    // Set aside before the write below, which goes to the same name and would replace the damaged
    // contents.
    std::string aside = store.setAside(room_, failed);
    // The header counts only the kept lines, so the new file reads back whole next time. If no
    // line was kept, no file is written and lastWritten_ is empty, which stands for a room as
    // designed.
    RoomFileHeader header{kRoomFileVersion, room_, sceneHash_, contents.objects.size()};
    lastWritten_ = contents.objects.empty() ? std::string() : formatRoomFile(header, contents.objects);
    if (!lastWritten_.empty()) store.write(room_, lastWritten_);
    line += "; the file was damaged: " + listed(lost) + " could not be read and start as designed; " +
            (aside.empty() ? "it could not be set aside (" + failed + ")" : "the damaged file is kept aside as " + aside);
  }
  if (!restored.missing.empty()) {
    problems = true;
    line += "; no longer in the room, so skipped: " + listed(restored.missing);
  }
  if (!restored.skipped.empty()) {
    problems = true;
    line += "; not put back: " + listed(restored.skipped);
  }
  if (problems) Log::warning(line);
  else Log::info(line);
}

bool RoomMemory::calm() const {
  if (!tracker_) return false;
  if (world_.input().touchCount() > 0) return false;
  // Only the room's own motion counts, so a tween on an object that survives scene loads does not
  // hold up a save.
  if (!pendingMotion(world_, ofTheRoom).idle()) return false;
  // A tween cut short leaves its object partway, and that place must not be remembered.
  if (auto* tweens = world_.findSystem<TweenRunner>())
    if (tweens->anyInterrupted([this](const SceneObject& o) { return tracker_->remembers(o); })) return false;
  return !tracker_->clipUnderWay();
}

bool RoomMemory::saveIfCalm() {
  if (!tracker_ || frozen_ || !enabled() || !calm()) return false;
  return save();
}

std::string RoomMemory::contentsNow() {
  if (!tracker_) return {};
  std::vector<json> changes = tracker_->changes();
  RoomFileHeader header{kRoomFileVersion, room_, sceneHash_, changes.size()};
  // A room back as designed needs no file.
  return changes.empty() ? std::string() : formatRoomFile(header, changes);
}

bool RoomMemory::save() {
  std::string text = contentsNow();
  if (text == lastWritten_) return false;
  RoomStore& store = this->store();
  std::string error;
  if (onSaving) onSaving(room_, text);
  // Empty text stands for a room as designed. Dropping its file counts as a save too: the result
  // is true, and phase() looks again a second later.
  if (text.empty()) store.remove(room_);
  else error = store.write(room_, text);
  if (!error.empty()) {
    // Tried again at the next change; one line per run of failures.
    if (!failureLogged_) Log::error("Room memory not saved: " + error);
    failureLogged_ = true;
    // lastWritten_ keeps the old text, so the next call still finds a difference and tries again.
    return false;
  }
  failureLogged_ = false;
  lastWritten_ = std::move(text);
  ++saves_;
  return true;
}

void RoomMemory::forgetActiveRoom() {
  if (scene_.empty()) return;
  store().remove(scene_);
  lastWritten_.clear();
  // Holds until the next entered(). Without it, leaving the room would write the changes straight
  // back.
  frozen_ = true;
  Log::info("Room memory: " + scene_ + " forgotten; it starts as designed");
}

void RoomMemory::phase(World& world, FramePhase phase) {
  if (phase != FramePhase::EndOfFrame || !tracker_ || frozen_) return;
  if (world.input().touchCount() > 0) changedByTouch_ = true;
  const double now = world.time().realtime;
  // A touch stays marked until a calm frame comes. If that is at 10.4 and a file is written, the
  // next look is at 11.4; if nothing differs then, recheckAt_ goes back to -1 and looks stop until
  // another touch.
  const bool due = changedByTouch_ || (recheckAt_ >= 0 && now >= recheckAt_);
  if (!due || !calm() || !enabled()) return;
  changedByTouch_ = false;
  // Changes may go on without a touch (a can filling under the tap): a look each second while
  // they do.
  recheckAt_ = save() ? now + 1.0 : -1;
}

// The kind of event is not looked at, since a call that finds nothing new writes nothing.
void RoomMemory::appEvent(World&, AppEvent) { saveIfCalm(); }

}  // namespace playrooms
