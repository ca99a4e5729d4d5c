// RoomStore: where remembered rooms are kept. With a preferences file, one file per room beside
// it, named after it and the room: `prefs.json` keeps the bathroom in `prefs-bathroom.room`. With
// preferences in memory only (a headless run without --prefs), the rooms are kept in memory too,
// by the store itself: a world's rooms last as long as that world.
//
// Files are replaced atomically (written beside, flushed, renamed over), so a kill at any moment
// leaves the old contents or the new ones. A damaged file is never deleted: it is set aside as
// `....room.bad` (then `.bad2` ... `.bad9`) for whoever wants to look.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace playrooms {

class RoomStore {
 public:
  // Files beside the preferences file at `prefsPath`; an empty path keeps rooms in this store's
  // memory. A new path drops what the store held in memory.
  void follow(const std::string& prefsPath);
  bool inMemory() const { return prefix_.empty(); }

  // The room's file ("memory:NAME" when kept in memory), for log lines and tests.
  std::string fileOf(const std::string& room) const;
  // The room's contents; nothing when none are kept. `error` says why a file that is there
  // could not be read.
  std::optional<std::string> read(const std::string& room, std::string& error) const;
  // Empty on success, else what failed.
  std::string write(const std::string& room, const std::string& contents);
  // Forgets the room (no file is fine).
  void remove(const std::string& room);
  // Moves the room's contents aside (see above); returns where they went, or an empty string
  // with `error` set.
  std::string setAside(const std::string& room, std::string& error);

 private:
  std::string profile_;                         // the preferences file followed
  std::string prefix_;                          // "DIR/prefs": files are PREFIX-ROOM.room
  std::map<std::string, std::string> memory_;   // by file name, when in memory
};

}  // namespace playrooms
