// RoomMemory: a child comes back to a room as it was left, after a scene change, a quit or a
// crash. Rooms are the scenes from build index kFirstRoomIndex on (the menu, the loading screen
// and the room choice come before them) and scene files outside the build list.
//
// When a room is entered (once its objects have awoken): every behaviour's before-first-frame
// step runs at once and the motion the starts began (a door swinging shut) is brought to its end,
// so the room is at rest as designed; the RoomTracker notes it, and what the room's file holds
// is put back, all before the first frame is drawn.
//
// When it is saved: a room is remembered at rest only. A touch marks the room as maybe changed;
// at the first calm frame after it (no touch, no tween, sequence or delayed action of the room,
// no clip that plays once under way, no motion that was cut short) its changes are written when
// they differ from what the file holds, and checked again each second while they keep changing
// (water filling a can). Leaving by any way out, the app going to the background and quitting
// save too, if the room is calm then; otherwise the file keeps the last calm moment.
//
// Control: the preference kPreferenceKey (missing = on) turns it on and off; off, rooms start as
// designed and nothing is read or written. forgetActiveRoom() (the settings' restart button)
// drops the room's file, and the room, reloaded, starts as designed.
//
// Files: see RoomStore (where: beside the preferences file, or in this system's memory when the
// preferences have none) and room_file.h (what). A file that cannot be read, is of another
// version or was made from a changed scene file is set aside with one log line and the room
// starts as designed; a damaged one gives back every line that still reads and is set aside
// too; entries for objects the room no longer has are skipped and named. A bad file never stops
// a room from opening.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/memory/room_store.h"

namespace playrooms {

class RoomTracker;

class RoomMemory : public WorldSystem {
 public:
  static constexpr const char* kPreferenceKey = "RememberRooms";
  static constexpr int kFirstRoomIndex = 3;

  explicit RoomMemory(World& world);
  ~RoomMemory() override;

  // The preference: on unless it holds 0.
  static bool enabled();
  static bool isRoom(int buildIndex) { return buildIndex < 0 || buildIndex >= kFirstRoomIndex; }

  // The room being remembered now (empty when the active scene is not one, or memory is off).
  const std::string& activeRoom() const { return room_; }
  void forgetActiveRoom();
  // Saves the active room if it is calm and changed (see above); true when a file was written.
  bool saveIfCalm();
  // Whether the active room is at rest now.
  bool calm() const;

  // What the active room's file would hold if it were saved now (empty: the room is as
  // designed), for tools and tests; a room put back gives what its file held.
  std::string contentsNow();

  // Files written in this world so far, and the objects put back as the active room was entered.
  int saves() const { return saves_; }
  size_t restoredObjects() const { return restored_; }
  // Called with the room and the contents just before its file is written, for tools and tests
  // that follow the saves.
  std::function<void(const std::string& room, const std::string& contents)> onSaving;

  void phase(World& world, FramePhase phase) override;
  void appEvent(World& world, AppEvent event) override;

 private:
  void entered(int buildIndex, const std::string& name);
  void leaving(int buildIndex, const std::string& name);
  void restore();
  bool save();

  // The store beside the preferences, wherever they are kept now.
  RoomStore& store();

  World& world_;
  RoomStore store_;
  std::unique_ptr<RoomTracker> tracker_;
  std::string scene_;  // the active scene's name when it is a room, remembered or not
  std::string room_;   // the same while it is remembered
  std::string sceneHash_;
  std::string lastWritten_;  // the file's contents as this room last wrote or read them
  bool changedByTouch_ = false;
  double recheckAt_ = -1;    // real time of the next look while changes keep coming
  bool frozen_ = false;      // forgotten: nothing more is saved in this visit
  bool failureLogged_ = false;
  int saves_ = 0;
  size_t restored_ = 0;
};

}  // namespace playrooms
