// RoomStore: where remembered rooms are kept: beside the preferences, in storage of their kind.
// Beside a preferences file, one file per room named after it and the room: `prefs.json` keeps
// the bathroom in `prefs-bathroom.room`; in the browser, a key per room beside the preferences'
// key (`playrooms.prefs-bathroom.room`). With preferences in memory only (a headless run without
// --prefs), the rooms are kept in memory too, by the store itself: a world's rooms last as long
// as that world.
//
// Files are replaced atomically (written beside, flushed, renamed over), so a kill at any moment
// leaves the old contents or the new ones. A damaged file is never deleted: it is set aside as
// `....room.bad` (then `.bad2` ... `.bad9`; in the browser one `.bad` key) for whoever wants to look.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace playrooms {

class PrefsStorage;

class RoomStore {
 public:
  RoomStore();
  ~RoomStore();

  // Rooms beside the preferences kept in `prefs`; null keeps rooms in this store's memory.
  // Following another storage drops what the store held in memory. The store does not own
  // `prefs`: follow it again before each use, as the preferences may be reopened.
  void follow(const PrefsStorage* prefs);
  // Files beside the preferences file at `prefsPath`; an empty path keeps rooms in memory.
  void follow(const std::string& prefsPath);
  bool inMemory() const { return prefs_ == nullptr; }

  // Where the room is kept: its file, the browser's key, or "memory:NAME"; for log lines and tests.
  std::string fileOf(const std::string& room) const;
  // The room's contents; nothing when none are kept. `error` says why contents that are there
  // could not be read.
  std::optional<std::string> read(const std::string& room, std::string& error) const;
  // Empty on success, else what failed.
  std::string write(const std::string& room, const std::string& contents);
  // Forgets the room (nothing kept is fine).
  void remove(const std::string& room);
  // Moves the room's contents aside (see above); returns where they went, or an empty string
  // with `error` set.
  std::string setAside(const std::string& room, std::string& error);

 private:
  std::unique_ptr<PrefsStorage> storageOf(const std::string& room) const;

  std::unique_ptr<PrefsStorage> ownPrefs_;      // the preferences file followed by path
  const PrefsStorage* prefs_ = nullptr;         // the preferences followed; null in memory
  std::string followed_;                        // what prefs_ is called, to notice a new one
  std::map<std::string, std::string> memory_;   // by name, when in memory
};

}  // namespace playrooms
