// A problem found in a content file, with where it is: the file, the object path, the field.
// Loading goes on past problems; the loader collects them and the validator prints them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace playrooms {

struct SceneProblem {
  std::string file;
  std::string objectPath;  // empty for problems of the file as a whole
  std::string field;       // "Type.field" for component fields, the key for object keys
  std::string message;
  int line = 0;  // JSON syntax errors only
  int column = 0;
};

// "FILE:LINE:COLUMN: message" for syntax errors, else "FILE: /object/path: field: message"
// with empty parts left out.
std::string formatProblem(const SceneProblem& problem);

// Reads and parses a content file through AssetFiles (path resolved against the content root).
// Comments are allowed. An unreadable or malformed file adds one problem and gives nothing.
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::vector<SceneProblem>& problems);
std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& file,
                                            std::vector<SceneProblem>& problems);

}  // namespace playrooms
