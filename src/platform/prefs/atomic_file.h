// Replacing a small file so that a crash or power loss at any moment leaves either the old or
// the new contents on disk, never a mix: write a temp file beside it, flush it to the device,
// rename it over the old one, then flush the directory so the rename itself is durable.
#pragma once

#include <string>

namespace playrooms {

// Returns an empty string on success, else what failed (with the system's reason).
std::string writeFileAtomically(const std::string& path, const std::string& contents);

enum class FileRead { Ok, Missing, Failed };
// The whole file at `path` into `text`. Missing when there is none; Failed (and `error` says
// "cannot be opened: ..." or "cannot be read: ...") when it is there but cannot be read.
FileRead readWholeFile(const std::string& path, std::string& text, std::string& error);

// Keeps a damaged file for whoever wants to look at it: renames it to `path.bad`, or to
// `path.bad2` ... `path.bad9` when earlier ones are there (the last of these is replaced once all
// are taken). Returns the new name, or an empty string (and `error` says why) when it failed.
std::string setFileAside(const std::string& path, std::string& error);

}  // namespace playrooms
