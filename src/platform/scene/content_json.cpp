#include "platform/scene/content_json.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "platform/core/asset_files.h"

namespace playrooms {

namespace {

struct Parsed {
  std::string text;
  std::string textHash;
  std::optional<AssetFiles::Stamp> stamp;
  std::shared_ptr<const JsonFile> file;
};

std::string fnv1aHex(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::unordered_map<std::string, Parsed>& parsed() {
  static std::unordered_map<std::string, Parsed> cache;
  return cache;
}

bool settled(const AssetFiles::Stamp& stamp) {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  return now - stamp.modifiedNs > int64_t{2'000'000'000};
}

}  // namespace

std::shared_ptr<const JsonFile> contentJson(const std::string& path, std::vector<SceneProblem>& problems,
                                            std::string* textHash) {
  std::string resolved = AssetFiles::resolve(path);
  Parsed& slot = parsed()[resolved];
  const auto found = [&]() {
    if (textHash) *textHash = slot.textHash;
    return slot.file;
  };
  // Untouched on disk since it was parsed: not even read again. A file changed in the last
  // seconds is read all the same, as its time may not yet tell two quick writes apart (the
  // clock behind file times moves in ticks of milliseconds).
  const auto stamp = AssetFiles::stamp(resolved);
  if (slot.file && stamp && slot.stamp == stamp && settled(*stamp)) return found();
  auto text = AssetFiles::read(resolved);
  if (!text) {
    slot = {};
    problems.push_back({resolved, "", "", "file not found or unreadable"});
    return nullptr;
  }
  slot.stamp = stamp;
  if (slot.file && slot.text == *text) return found();
  auto doc = parseJsonText(*text, resolved, problems);
  if (!doc) {
    slot = {};
    return nullptr;
  }
  // A loader still using the old parse keeps it alive through its own share.
  slot.file = std::make_shared<const JsonFile>(std::move(*doc));
  slot.textHash = fnv1aHex(*text);
  slot.text = std::move(*text);
  return found();
}

void forgetContentJson(const std::string& path) { parsed().erase(AssetFiles::resolve(path)); }

}  // namespace playrooms
