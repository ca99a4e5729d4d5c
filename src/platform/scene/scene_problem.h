// A problem found in a content file, with where it is: the file, the object path, the field.
// Loading goes on past problems; the loader collects them and the validator prints them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/json_parse.h"

namespace playrooms {

struct SceneProblem {
  std::string file;
  std::string objectPath;  // empty for problems of the file as a whole
  std::string field;       // "Type.field" for component fields, the key for object keys
  std::string message;
  int line = 0;  // JSON syntax errors and repeated keys only
  int column = 0;
  // A warning is reported but does not fail the file (a missing companion that was added).
  bool warning = false;
};

// "FILE:LINE:COLUMN: message" for syntax errors, else "FILE: /object/path: field: message"
// with empty parts left out; warnings say so before the message.
std::string formatProblem(const SceneProblem& problem);

// A parsed content file: its value and the keys it writes twice in one object.
struct JsonFile {
  nlohmann::json value;
  std::vector<JsonDuplicateKey> duplicates;
};

// Reads and parses a content file through AssetFiles (path resolved against the content root).
// Comments are allowed. An unreadable or malformed file adds one problem and gives nothing.
std::optional<JsonFile> readJsonFile(const std::string& path, std::vector<SceneProblem>& problems);
std::optional<JsonFile> parseJsonText(const std::string& text, const std::string& file,
                                      std::vector<SceneProblem>& problems);
// One problem per repeated key, placed by line and column (for files read without the loader).
void reportDuplicateKeys(const std::vector<JsonDuplicateKey>& duplicates, const std::string& file,
                         std::vector<SceneProblem>& problems);
std::string duplicateKeyMessage(const std::string& key);

// The value as problems show it: its JSON type and a short excerpt.
std::string shownValue(const nlohmann::json& value);

}  // namespace playrooms
