/*
 * Answers content reads from two places: the path last stored by setInputFile gets the in-memory
 * text, and any other path is read from disk only if it resolves to a regular file inside the
 * assets folder.
 */
#include "content_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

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

}  // namespace

void useContentReader() {
  AssetFiles::setRoot(PLAYROOMS_FUZZ_ASSETS);
  AssetFiles::setReader([](const std::string& path) -> std::optional<std::string> {
    if (path == inputPath()) return inputText();
    return readShipped(path);
  });
}

void setInputFile(const std::string& path, std::string text) {
  inputPath() = AssetFiles::resolve(path);
  inputText() = std::move(text);
}

}  // namespace playrooms::fuzz
