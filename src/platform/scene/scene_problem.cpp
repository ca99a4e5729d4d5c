/*
 * Reads content files as JSON and words what is wrong with them. readJsonFile() fetches the text
 * and parseJsonText() parses it; each answers a failure with one problem in the caller's list and
 * an empty result. Repeated keys do not fail a file: they travel in JsonFile until a caller has
 * them reported.
 */
#include "platform/scene/scene_problem.h"

#include "platform/core/asset_files.h"

namespace playrooms {

std::string formatProblem(const SceneProblem& p) {
  const std::string message = p.warning ? "warning: " + p.message : p.message;
  if (p.line > 0) return p.file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + message;
  std::string out = p.file + ": ";
  if (!p.objectPath.empty()) out += p.objectPath + ": ";
  if (!p.field.empty()) out += p.field + ": ";
  return out + message;
}

std::optional<JsonFile> parseJsonText(const std::string& text, const std::string& file,
                                      std::vector<SceneProblem>& problems) {
  JsonParse parsed = parseJson(text);
  if (parsed.error) {
    SceneProblem p{file, "", "", parsed.error->message};
    p.line = parsed.error->line;
    p.column = parsed.error->column;
    problems.push_back(std::move(p));
    return std::nullopt;
  }
  return JsonFile{std::move(*parsed.value), std::move(parsed.duplicates)};
}

std::optional<JsonFile> readJsonFile(const std::string& path, std::vector<SceneProblem>& problems) {
  std::string resolved = AssetFiles::resolve(path);
  auto text = AssetFiles::read(resolved);
  if (!text) {
    problems.push_back({resolved, "", "", "file not found or unreadable"});
    return std::nullopt;
  }
  // The resolved path goes along, so syntax errors name the same path as a failed read.
  return parseJsonText(*text, resolved, problems);
}

std::string duplicateKeyMessage(const std::string& key) {
  return "key \"" + key + "\" is written twice in one object; only the last value counts";
}

void reportDuplicateKeys(const std::vector<JsonDuplicateKey>& duplicates, const std::string& file,
                         std::vector<SceneProblem>& problems) {
  for (const auto& d : duplicates) {
    SceneProblem p{file, "", "", duplicateKeyMessage(d.key)};
    p.line = d.line;
    p.column = d.column;
    problems.push_back(std::move(p));
  }
}

std::string shownValue(const nlohmann::json& value) {
  // For null the type name already is the value, so no excerpt follows.
  if (value.is_null()) return "null";
  return std::string(value.type_name()) + " " + jsonExcerpt(value);
}

}  // namespace playrooms
