// The preference store's text in the browser's storage (localStorage), under one key. Setting a
// key replaces its whole value at once, so a reload or a tab closed in the middle of a write
// leaves the old text or the new. A browser that refuses its storage (a private window with it
// off) fails the reads and writes: the game keeps its preferences in memory (logged).
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/prefs_storage.h"

namespace playrooms {

// The page's own key: "playrooms.prefs".
std::unique_ptr<PrefsStorage> browserPrefs(const std::string& key = "playrooms.prefs");

}  // namespace playrooms
