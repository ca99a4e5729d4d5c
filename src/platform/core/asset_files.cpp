#include "platform/core/asset_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace playrooms {

namespace {
std::function<std::optional<std::string>(const std::string&)>& reader() {
  static std::function<std::optional<std::string>(const std::string&)> r;
  return r;
}
std::string& rootDir() {
  static std::string r = "assets";
  return r;
}
}  // namespace

std::optional<std::string> AssetFiles::read(const std::string& path) {
  // A path under the content root is content, and content never climbs out of the root
  // ("assets/../../etc/passwd"); other paths are files the user named.
  const std::string& r = rootDir();
  if (!r.empty() && path.rfind(r + "/", 0) == 0 && !contentPath(path)) return std::nullopt;
  if (reader()) return reader()(path);
  // One read of the whole file into its string: scene changes read their files each time.
  // Only a plain file is content: a folder opens, yet reports a size that is no size
  // ("sprites/" as a sprite's path).
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::optional<std::string> out;
  struct stat st {};
  if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode)) {
    std::string data(static_cast<size_t>(st.st_size), '\0');
    if (std::fread(data.data(), 1, data.size(), f) == data.size()) out = std::move(data);
  }
  std::fclose(f);
  return out;
}

std::optional<AssetFiles::Stamp> AssetFiles::stamp(const std::string& path) {
  if (reader()) return std::nullopt;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return Stamp{static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
               static_cast<int64_t>(st.st_size)};
}

void AssetFiles::setReader(std::function<std::optional<std::string>(const std::string&)> r) { reader() = std::move(r); }
const std::string& AssetFiles::root() { return rootDir(); }
void AssetFiles::setRoot(std::string root) { rootDir() = std::move(root); }

std::string AssetFiles::resolve(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  const std::string& r = rootDir();
  if (r.empty() || path.rfind(r + "/", 0) == 0) return path;
  return r + "/" + path;
}

std::optional<std::string> AssetFiles::contentPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) return std::nullopt;
  const std::string& r = rootDir();
  std::string_view rest = path;
  // A path already resolved against the root (which may itself be absolute) is taken as is.
  if (!r.empty() && rest.substr(0, r.size() + 1) == r + "/") rest.remove_prefix(r.size() + 1);
  if (rest.empty() || rest.front() == '/') return std::nullopt;
  // Folded by name only: the root is the project's own folder, so its own links are trusted.
  std::vector<std::string_view> parts;
  size_t pos = 0;
  while (pos <= rest.size()) {
    size_t next = rest.find('/', pos);
    if (next == std::string_view::npos) next = rest.size();
    std::string_view part = rest.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return std::nullopt;
  std::string out = r;
  for (std::string_view part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

}  // namespace playrooms
