#include "content_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/core/asset_files.h"

namespace playrooms::fuzz {

namespace fs = std::filesystem;

namespace {

std::string& inputPath() {
  static std::string p;
  return p;
}
std::string& inputText() {
  static std::string t;
  return t;
}

std::optional<std::string> readShipped(const std::string& path) {
  static const fs::path root = fs::canonical(PLAYROOMS_FUZZ_ASSETS);
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
  // Compares whole path components, after links and ".." are resolved. With root /a/assets, the
  // file /a/assets2/x differs at the second name, so it is refused although the strings share a
  // prefix.
  auto [end, _] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (end != root.end()) return std::nullopt;
  std::ifstream in(real, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every shipped file by the path the game reads it by (the root, "/", its place under it), read
// once: a room names a hundred assets, and finding each on disk again made up a third of a run.
using ShippedFiles = std::unordered_map<std::string, std::string>;

const ShippedFiles& shippedFiles() {
  static const ShippedFiles files = [] {
    ShippedFiles out;
    const fs::path root(PLAYROOMS_FUZZ_ASSETS);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      if (auto text = readShipped(entry.path().string()))
        out.emplace(std::string(PLAYROOMS_FUZZ_ASSETS) + "/" + fs::relative(entry.path(), root).generic_string(),
                    std::move(*text));
    }
    return out;
  }();
  return files;
}

// A path with nothing to fold ("a//b", "./", "../"): the game's own paths under the root are
// all of this form, so the index answers for them, found or not.
bool plainPath(const std::string& path) {
  return path.find("//") == std::string::npos && path.find("/./") == std::string::npos &&
         path.find("/../") == std::string::npos && path.back() != '/' && !path.ends_with("/.") &&
         !path.ends_with("/..");
}

}  // namespace

void useContentReader() {
  AssetFiles::setRoot(PLAYROOMS_FUZZ_ASSETS);
  const std::string root = std::string(PLAYROOMS_FUZZ_ASSETS) + "/";
  shippedFiles();  // read before the first run, so that no run seems to keep what it read
  AssetFiles::setReader([root](const std::string& path) -> std::optional<std::string> {
    if (path == inputPath()) return inputText();
    if (!path.empty() && path.rfind(root, 0) == 0 && plainPath(path)) {
      const ShippedFiles& files = shippedFiles();
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    }
    return readShipped(path);
  });
}

void setInputFile(const std::string& path, std::string text) {
  inputPath() = AssetFiles::resolve(path);
  inputText() = std::move(text);
}

}  // namespace playrooms::fuzz
