// Content for the fuzz targets: the shipped assets, read-only, plus the input under test as a
// file that exists only in memory. A path in an input ("/dev/zero", "../../etc/passwd") reads
// nothing outside the content folder, so a run cannot hang on a device or depend on the machine.
#pragma once

#include <string>

namespace playrooms::fuzz {

// Points the content root at the shipped assets and installs the reader.
void useContentReader();
// The in-memory file: reads of `path` (as resolved against the root) give `text`.
void setInputFile(const std::string& path, std::string text);

}  // namespace playrooms::fuzz
