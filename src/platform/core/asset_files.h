// Reading content files. Everything the game loads goes through here so that the Android port
// can swap in its own reader (assets live inside the package there).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace playrooms {

class AssetFiles {
 public:
  // The whole file, or nothing when it cannot be read. A path that starts with the root and then
  // climbs out of it ("assets/../x") is never read.
  static std::optional<std::string> read(const std::string& path);
  static void setReader(std::function<std::optional<std::string>(const std::string&)> reader);
  // When the file at `path` last changed and how long it is, for caches of what was made from
  // it. Nothing when that cannot be told cheaply (a reader of its own is set) or the file is
  // not there.
  struct Stamp {
    int64_t modifiedNs = 0;
    int64_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> stamp(const std::string& path);
  // Directory of the content root ("assets" beside the binary's working directory by default).
  static const std::string& root();
  static void setRoot(std::string root);
  // A file named by the user (the command line): relative to the root, unless it is absolute or
  // already starts with the root.
  static std::string resolve(const std::string& path);
  // A path written inside a content file (a template, sprite, clip, sound or listed scene): it
  // must stay inside the content root. "sprites/a.svg" and "assets/sprites/a.svg" both give
  // "assets/sprites/a.svg"; "." and ".." are folded away. Nothing for an absolute path, one that
  // climbs out of the root, or one holding a NUL character.
  static std::optional<std::string> contentPath(const std::string& path);
};

}  // namespace playrooms
