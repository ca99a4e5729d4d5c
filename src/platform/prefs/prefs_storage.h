// Where the preference store keeps its text: a file on the desktop, the browser's storage in the
// page. Reading tells a first run (nothing kept yet) from a store that cannot be used; writing
// replaces the whole text at once, so that whatever stops the program mid-write (a crash, a
// power cut, a closed tab) leaves the old text or the new, never a mix.
#pragma once

#include <memory>
#include <string>

namespace playrooms {

class PrefsStorage {
 public:
  enum class Read { Ok, Missing, Failed };

  virtual ~PrefsStorage() = default;
  // The whole text into `text`; on Failed, `why` says what went wrong ("cannot be read: ...").
  virtual Read read(std::string& text, std::string& why) = 0;
  // Empty on success, else what failed (with the system's reason).
  virtual std::string write(const std::string& text) = 0;
  // What log lines call it, after "Preferences ": "file /home/a/prefs.json".
  virtual const std::string& name() const = 0;
  // The file it is, or empty when it is no file (the browser's storage).
  virtual const std::string& path() const = 0;
  // Keeps the text as it stands aside (a damaged text, before it is replaced): returns what the
  // copy is called, or empty with the reason in `failed`.
  virtual std::string setAside(std::string& failed) = 0;
  // Forgets the text (nothing kept is fine).
  virtual void remove() = 0;
  // A storage of the same kind for other text the game keeps beside its preferences (a room's
  // memory): a file next to this one, its name's extension replaced by "-SUFFIX"
  // (prefs.json -> prefs-bathroom.room), or in the browser a key beside this one.
  virtual std::unique_ptr<PrefsStorage> beside(const std::string& suffix) const = 0;
};

// A file, replaced atomically (atomic_file.h).
std::unique_ptr<PrefsStorage> prefsFile(const std::string& path);

}  // namespace playrooms
