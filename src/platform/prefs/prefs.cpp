#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"

namespace playrooms {

namespace {

enum class ReadResult { Ok, Missing, Corrupt };

// Reads the whole file into `out`; `why` says what was wrong when it is not usable.
ReadResult readPrefsFile(const std::string& path, std::map<std::string, int>& out, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    why = std::string("cannot be opened: ") + std::strerror(errno);
    return ReadResult::Corrupt;
  }
  std::string text;
  char chunk[4096];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return ReadResult::Corrupt;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    why = "is not valid JSON";
    return ReadResult::Corrupt;
  }
  if (!j.is_object()) {
    why = "is not a JSON object";
    return ReadResult::Corrupt;
  }
  std::map<std::string, int> values;
  for (auto& [key, value] : j.items()) {
    if (!value.is_number_integer() || value.get<long long>() < INT32_MIN || value.get<long long>() > INT32_MAX) {
      why = "holds a value that is not an integer (key \"" + key + "\")";
      return ReadResult::Corrupt;
    }
    values[key] = value.get<int>();
  }
  out = std::move(values);
  return ReadResult::Ok;
}

}  // namespace

Prefs& Prefs::global() {
  static Prefs prefs;
  return prefs;
}

void Prefs::open(const std::string& path) {
  values_.clear();
  dirty_ = false;
  path_ = path;
  std::string why;
  if (readPrefsFile(path, values_, why) == ReadResult::Corrupt) {
    values_.clear();
    Log::warning("Preferences file " + path + " " + why + "; using defaults");
  }
}

void Prefs::close() {
  values_.clear();
  path_.clear();
  dirty_ = false;
}

int Prefs::getInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = value;
  }
  changed();
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) > 0; }

void Prefs::deleteKey(const std::string& key) {
  if (values_.erase(key) > 0) changed();
}

void Prefs::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  changed();
}

void Prefs::changed() {
  dirty_ = true;
  if (autoSave) save();
}

bool Prefs::save() {
  if (!dirty_ || path_.empty()) return true;
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values_) j[key] = value;
  std::string error = writeFileAtomically(path_, j.dump(1) + "\n");
  if (!error.empty()) {
    // Autosave retries on every change; one line per run of failures is enough.
    if (!failureLogged_) Log::error("Preferences not saved: " + error);
    failureLogged_ = true;
    return false;
  }
  dirty_ = false;
  failureLogged_ = false;
  return true;
}

}  // namespace playrooms
