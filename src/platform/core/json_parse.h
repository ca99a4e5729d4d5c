// Parsing the JSON text of content files (scenes, templates, the build list, clips) so that no
// input can end the game: every error comes back with a line and column instead of an
// exception, numbers beyond double range and nesting beyond kMaxJsonDepth are errors, texts
// larger than kMaxJsonBytes are refused unread, and repeated keys are reported (the last value
// counts, as before). The parse itself does not recurse, so deep input cannot overflow the stack.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace playrooms {

inline constexpr size_t kMaxJsonBytes = 16 * 1024 * 1024;
inline constexpr int kMaxJsonDepth = 256;

struct JsonParseError {
  int line = 0;  // 0 when the error is about the text as a whole (its size)
  int column = 0;
  std::string message;
};

// A key written twice in one JSON object. `owner` identifies the object: the address of its
// key map, which stays the same when the document is moved or copied into a cache by move.
struct JsonDuplicateKey {
  const nlohmann::json::object_t* owner = nullptr;
  std::string key;
  int line = 0;
  int column = 0;
};

struct JsonParse {
  std::optional<nlohmann::json> value;  // empty when there is an error
  std::optional<JsonParseError> error;
  std::vector<JsonDuplicateKey> duplicates;
};

JsonParse parseJson(const std::string& text, bool allowComments = true);
// The same error parseJson would give, or nothing when the text is valid JSON: the text is only
// read, nothing is built of it, so checking a faulty text costs no more than reading it.
std::optional<JsonParseError> jsonSyntaxError(const std::string& text, bool allowComments = true);

// A short, single-line excerpt of a value for messages: at most `maxChars` characters, "..."
// when cut. It never walks deeper than the excerpt needs, whatever the value's depth.
std::string jsonExcerpt(const nlohmann::json& value, size_t maxChars = 40);

}  // namespace playrooms
