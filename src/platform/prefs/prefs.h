// Prefs: the persistent integer preference store. A key never written reads as the default.
//
// The store lives in memory and is written to its storage (a flat JSON object of integers, in a
// file on the desktop, in the browser's storage in a page) after every change, so a killed
// process keeps everything set before it died. Writes replace the whole text atomically: a crash
// in the middle of one leaves the previous values readable. A missing file is a first run; an
// unreadable one gives the defaults and one log line. The text carries a check (the member
// "#check", a CRC-32 of the others; keys that begin with # are the store's own), so a text changed
// from outside is noticed even when it still parses. A damaged one (cut short, a bad byte, no
// check or a wrong one: one written by hand too) gives every key that can still be read
// (prefs_salvage.h), is kept aside (FILE.bad) and rewritten with those keys at once; one log line
// names what was read back and what was lost. A key whose value the store cannot hold (not an
// integer, or beyond int range, "1e999" too) is skipped with a log line naming it, the other keys
// are kept, and the text is kept aside too.
//
// Game code uses the process-wide store, Prefs::global(); the app points it at its file.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace playrooms {

class PrefsStorage;

class Prefs {
 public:
  // In memory only until open() names a file.
  Prefs();
  explicit Prefs(const std::string& path);
  ~Prefs();

  static Prefs& global();

  // Forgets what is held, reads the file at `path` and saves there from now on.
  void open(const std::string& path);
  // The same with another storage (the browser's).
  void open(std::unique_ptr<PrefsStorage> storage);
  // Back to an empty store that saves nowhere.
  void close();
  // The file the store keeps its text in; empty in memory or in the browser's storage.
  const std::string& path() const;
  // Where the store keeps its text; null in memory only.
  const PrefsStorage* storage() const { return storage_.get(); }

  int getInt(const std::string& key, int defaultValue = 0) const;
  void setInt(const std::string& key, int value);
  // Whether the key has been written (and not deleted since).
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes the store to its file if anything changed since the last write. False (and one log
  // line) when the write failed; the values stay in memory either way.
  bool save();

  // Every change writes at once. Turn off to batch several changes into one save().
  bool autoSave = true;

  const std::map<std::string, int>& values() const { return values_; }

 private:
  void changed();
  std::map<std::string, int> values_;
  std::unique_ptr<PrefsStorage> storage_;
  bool dirty_ = false;
  bool failureLogged_ = false;
};

}  // namespace playrooms
