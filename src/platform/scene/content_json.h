// Content files as parsed JSON, kept for the life of the process. Scene changes and restarts
// load the same scenes and templates again and again, and reading and parsing them was most of
// a change. A file whose time and length on disk are those of the last parse (and which has not
// changed in the last seconds) is taken as it was; otherwise, or with a reader of its own (as on
// Android), it is read, and parsed again only when its text differs, so an edit shows at the next
// load as before.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene_problem.h"

namespace playrooms {

// The parse of the content file at `path` (resolved against the content root), or nullptr when
// it cannot be read or parsed; then each call adds its problem, as readJsonFile does. The
// document's duplicate-key records point into the very document returned. With `textHash`, a
// found file's text hash (64-bit FNV-1a, 16 hex digits) is written there: it tells one version of
// a file from another.
std::shared_ptr<const JsonFile> contentJson(const std::string& path, std::vector<SceneProblem>& problems,
                                            std::string* textHash = nullptr);

// Drops the kept parse of the file at `path`, for a tool that feeds many texts under one name
// (the fuzz targets): a run then leaves no parse of its input behind.
void forgetContentJson(const std::string& path);

}  // namespace playrooms
