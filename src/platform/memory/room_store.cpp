#include "platform/memory/room_store.h"

#include <unistd.h>

#include "platform/prefs/atomic_file.h"

namespace playrooms {

namespace {

// Room names come from the build list or a scene file's name; only plain characters reach a
// file name, so no name can climb out of the profile folder.
std::string fileSafe(const std::string& room) {
  std::string out;
  for (char c : room) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  return out.empty() ? "_" : out;
}

}  // namespace

void RoomStore::follow(const std::string& prefsPath) {
  if (prefsPath == profile_) return;
  profile_ = prefsPath;
  memory_.clear();
  prefix_ = prefsPath;
  const auto slash = prefix_.rfind('/');
  const auto dot = prefix_.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) prefix_.resize(dot);
}

std::string RoomStore::fileOf(const std::string& room) const {
  if (inMemory()) return "memory:" + fileSafe(room);
  return prefix_ + "-" + fileSafe(room) + ".room";
}

std::optional<std::string> RoomStore::read(const std::string& room, std::string& error) const {
  const std::string file = fileOf(room);
  if (inMemory()) {
    auto it = memory_.find(file);
    if (it == memory_.end()) return std::nullopt;
    return it->second;
  }
  std::string text;
  if (readWholeFile(file, text, error) != FileRead::Ok) return std::nullopt;
  return text;
}

std::string RoomStore::write(const std::string& room, const std::string& contents) {
  if (inMemory()) {
    memory_[fileOf(room)] = contents;
    return {};
  }
  return writeFileAtomically(fileOf(room), contents);
}

void RoomStore::remove(const std::string& room) {
  if (inMemory()) memory_.erase(fileOf(room));
  else ::unlink(fileOf(room).c_str());
}

std::string RoomStore::setAside(const std::string& room, std::string& error) {
  const std::string file = fileOf(room);
  if (!inMemory()) return setFileAside(file, error);
  auto it = memory_.find(file);
  if (it == memory_.end()) {
    error = "nothing to set aside";
    return {};
  }
  std::string aside = file + ".bad";
  for (int n = 2; memory_.count(aside) && n <= 9; ++n) aside = file + ".bad" + std::to_string(n);
  memory_[aside] = std::move(it->second);
  memory_.erase(file);
  return aside;
}

}  // namespace playrooms
