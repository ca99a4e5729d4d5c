#include "platform/core/asset_files.h"

#include <fstream>
#include <sstream>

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
  if (reader()) return reader()(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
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

}  // namespace playrooms
