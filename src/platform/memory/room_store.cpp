/*
 * Keeps each room's text in one of two places, chosen anew at each call: a storage beside the
 * followed preferences when storageOf() gives one, else the map in this object. The map goes by
 * the names fileOf() makes, so log lines and lookups agree. follow() decides the place and comes
 * before the other calls; until then rooms are kept in the map.
 */
#include "platform/memory/room_store.h"

#include "platform/prefs/prefs_storage.h"

namespace playrooms {

namespace {

// Room names come from the build list or a scene file's name; only plain characters reach a
// file name or a key, so no name can climb out of the profile folder.
std::string fileSafe(const std::string& room) {
  std::string out;
  for (char c : room) {
    // "Room 2/b" becomes "Room_2_b"; a character of several bytes gives one underscore for each
    // byte.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  return out.empty() ? "_" : out;
}

}  // namespace

RoomStore::RoomStore() = default;
RoomStore::~RoomStore() = default;

void RoomStore::follow(const PrefsStorage* prefs) {
  const std::string name = prefs ? prefs->name() : std::string();
  // Compared by name and not by pointer: preferences reopened under the same name are a new
  // object, and the rooms held in memory must outlast that.
  if (name != followed_) memory_.clear();
  followed_ = name;
  prefs_ = prefs;
}

void RoomStore::follow(const std::string& prefsPath) {
  if (prefsPath.empty()) {
    // prefs_ may still point at the storage freed here, so the follow() after it must replace the
    // pointer.
    ownPrefs_.reset();
    return follow(static_cast<const PrefsStorage*>(nullptr));
  }
  if (!ownPrefs_ || ownPrefs_->path() != prefsPath) ownPrefs_ = prefsFile(prefsPath);
  follow(ownPrefs_.get());
}

std::unique_ptr<PrefsStorage> RoomStore::storageOf(const std::string& room) const {
  return prefs_ ? prefs_->beside(fileSafe(room) + ".room") : nullptr;
}

std::string RoomStore::fileOf(const std::string& room) const {
  auto storage = storageOf(room);
  if (!storage) return "memory:" + fileSafe(room);
  return storage->path().empty() ? storage->name() : storage->path();
}

std::optional<std::string> RoomStore::read(const std::string& room, std::string& error) const {
  auto storage = storageOf(room);
  if (!storage) {
    auto it = memory_.find(fileOf(room));
    if (it == memory_.end()) return std::nullopt;
    return it->second;
  }
  std::string text;
  // `error` stays as the storage left it, which lets the caller tell an unreadable room from one
  // that was not kept.
  if (storage->read(text, error) != PrefsStorage::Read::Ok) return std::nullopt;
  return text;
}

std::string RoomStore::write(const std::string& room, const std::string& contents) {
  auto storage = storageOf(room);
  if (!storage) {
    memory_[fileOf(room)] = contents;
    return {};
  }
  return storage->write(contents);
}

void RoomStore::remove(const std::string& room) {
  if (auto storage = storageOf(room)) storage->remove();
  else memory_.erase(fileOf(room));
}

std::string RoomStore::setAside(const std::string& room, std::string& error) {
  if (auto storage = storageOf(room)) return storage->setAside(error);
  const std::string name = fileOf(room);
  auto it = memory_.find(name);
  if (it == memory_.end()) {
    error = "nothing to set aside";
    return {};
  }
  std::string aside = name + ".bad";
  // Tries ".bad", then ".bad2" up to ".bad9"; when all of these are taken, ".bad9" is replaced.
  for (int n = 2; memory_.count(aside) && n <= 9; ++n) aside = name + ".bad" + std::to_string(n);
  memory_[aside] = std::move(it->second);
  memory_.erase(name);
  return aside;
}

}  // namespace playrooms
