/*
 * Tries the candidate folders in a fixed order and gives the first existing one to AssetFiles,
 * without a trailing slash.
 */
#include "app/content_root.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/asset_files.h"

namespace playrooms {

namespace fs = std::filesystem;

// For "/opt/game/bin/" the result is "/opt/game/share/playrooms/assets".
std::string installedContentDir(const std::string& executableDir) {
  if (executableDir.empty()) return {};
  return (fs::path(executableDir) / ".." / "share" / "playrooms" / "assets").lexically_normal().string();
}

std::string findContentRoot(const std::string& executableDir, const std::string& workingAssets,
                            const std::string& sourceAssets, const std::string& fallback) {
  // With an error code, is_directory reports an unreadable path as false instead of throwing, and
  // the search goes on.
  std::error_code ec;
  for (const std::string& dir : {installedContentDir(executableDir), workingAssets, sourceAssets}) {
    if (!dir.empty() && fs::is_directory(dir, ec)) {
      // lexically_normal keeps a trailing slash; AssetFiles joins with one of its own.
      std::string root = fs::path(dir).lexically_normal().string();
      while (root.size() > 1 && root.back() == '/') root.pop_back();
      return root;
    }
  }
  return fallback;
}

void useContentRoot() {
  std::string executableDir;
  if (char* base = SDL_GetBasePath()) {
    executableDir = base;
    SDL_free(base);
  }
  // The current root is also the fallback, so it stays when no folder is found.
  AssetFiles::setRoot(findContentRoot(executableDir, AssetFiles::root(), PLAYROOMS_SOURCE_ASSETS, AssetFiles::root()));
}

}  // namespace playrooms
