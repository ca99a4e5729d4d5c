// Checks content files without running the game: scene files, template files and build lists
// (a build list's scenes are checked too). Objects are built in a scratch world whose awake and
// enable moments never run, so no behaviour code runs; then every registered check of every
// component built runs (see TypeBuilder::check). A build list's sorting layers hold only for
// its own scenes. Each problem is printed on its own line:
//   FILE: /object/path: field: message
//   FILE:LINE:COLUMN: message          (malformed JSON)
// Every file's result is its own: each is checked in a fresh world from the project's layers.
// Warnings (a missing companion that was added) are printed but do not count.
// Returns the number of problems found, capped at 255 so it can be a process exit code (0: clean).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace playrooms {

int validateFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace playrooms
