// Where the game's content is. In order: beside the executable as installed
// (BIN/../share/playrooms/assets), `assets/` in the working directory, then the source tree the
// binary was built from. The first folder that exists wins; an installed game therefore shows
// its own content wherever it is started from.
#pragma once

#include <string>

namespace playrooms {

// The installed content folder for an executable in `executableDir` (with or without a
// trailing slash).
std::string installedContentDir(const std::string& executableDir);
// The content folder to use; `fallback` when none of the three exists.
std::string findContentRoot(const std::string& executableDir, const std::string& workingAssets,
                            const std::string& sourceAssets, const std::string& fallback);
// The same for this process: the executable's folder from SDL, ./assets, the built-in source path.
void useContentRoot();

}  // namespace playrooms
