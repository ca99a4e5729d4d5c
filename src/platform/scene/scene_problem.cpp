/*
 * Reads JSON files and words the problems found in them. readJsonFile() resolves and reads a path,
 * then hands the text to parseJsonText(), which returns either the parsed value or nothing plus
 * one problem with its position. Duplicate keys do not fail a parse: they travel in the JsonFile
 * until a caller reports them, for instance with reportDuplicateKeys().
 */
#include "platform/scene/scene_problem.h"

#include <algorithm>

#include "platform/core/asset_files.h"

namespace playrooms {

namespace {

// A problem is one line: a control character a value carries (a path with a newline in it) is
// written as its escape.
std::string oneLine(std::string text) {
  // The cast matters where char is signed: bytes of UTF-8 text above 0x7f would be negative, pass
  // as control characters and be escaped.
  if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return text;
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20) out += c;
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else {
      static const char hex[] = "0123456789abcdef";
      // The two hex digits are the high and low half of the byte: 0x1b becomes \x1b.
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

}  // namespace

std::string formatProblem(const SceneProblem& p) {
  const std::string message = p.warning ? "warning: " + p.message : p.message;
  // A problem with a line number shows its text position, as in "a.json:3:7: message", and leaves
  // out object path and field.
  if (p.line > 0) return oneLine(p.file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + message);
  std::string out = p.file + ": ";
  if (!p.objectPath.empty()) out += p.objectPath + ": ";
  if (!p.field.empty()) out += p.field + ": ";
  return oneLine(out + message);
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
  // The value is dereferenced unchecked, relying on parseJson() to set it whenever it reports no
  // error.
  return JsonFile{std::move(*parsed.value), std::move(parsed.duplicates)};
}

std::optional<JsonFile> readJsonFile(const std::string& path, std::vector<SceneProblem>& problems) {
  std::string resolved = AssetFiles::resolve(path);
  auto text = AssetFiles::read(resolved);
  if (!text) {
    problems.push_back({resolved, "", "", "file not found or unreadable"});
    return std::nullopt;
  }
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
  if (value.is_null()) return "null";
  return std::string(value.type_name()) + " " + jsonExcerpt(value);
}

}  // namespace playrooms
