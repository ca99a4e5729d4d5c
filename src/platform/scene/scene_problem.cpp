#include "platform/scene/scene_problem.h"

#include <cstdlib>

#include "platform/core/asset_files.h"

namespace playrooms {

std::string formatProblem(const SceneProblem& p) {
  if (p.line > 0) return p.file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.message;
  std::string out = p.file + ": ";
  if (!p.objectPath.empty()) out += p.objectPath + ": ";
  if (!p.field.empty()) out += p.field + ": ";
  return out + p.message;
}

namespace {
// Pulls "line L, column C" out of the library's parse error text and keeps what follows.
SceneProblem syntaxProblem(const std::string& file, const nlohmann::json::parse_error& e) {
  SceneProblem p{file, "", "", e.what()};
  std::string what = e.what();
  auto at = what.find("line ");
  auto col = what.find(", column ");
  if (at != std::string::npos && col != std::string::npos) {
    p.line = std::atoi(what.c_str() + at + 5);
    p.column = std::atoi(what.c_str() + col + 9);
    auto colon = what.find(": ", col);
    if (colon != std::string::npos) p.message = what.substr(colon + 2);
  } else {
    // Errors without a position (empty input) still get one: the byte count is all there is.
    p.line = 1;
    p.column = static_cast<int>(e.byte);
    auto colon = what.find(": ");
    if (colon != std::string::npos) p.message = what.substr(colon + 2);
  }
  return p;
}
}  // namespace

std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& file,
                                            std::vector<SceneProblem>& problems) {
  try {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    problems.push_back(syntaxProblem(file, e));
  }
  return std::nullopt;
}

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::vector<SceneProblem>& problems) {
  std::string resolved = AssetFiles::resolve(path);
  auto text = AssetFiles::read(resolved);
  if (!text) {
    problems.push_back({resolved, "", "", "file not found or unreadable"});
    return std::nullopt;
  }
  return parseJsonText(*text, resolved, problems);
}

}  // namespace playrooms
