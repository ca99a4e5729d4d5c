#include "platform/core/json_parse.h"

#include <cstdlib>
#include <iterator>

namespace playrooms {

using nlohmann::json;

namespace {

// A char iterator that records how far the parser has read, so that events which carry no
// position (a key, an opening bracket) can still be placed in the text.
class TrackedChars {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedChars() = default;
  TrackedChars(const char* at, const char** readTo) : at_(at), readTo_(readTo) {}
  reference operator*() const { return *at_; }
  TrackedChars& operator++() {
    ++at_;
    // Copies of the iterator share this pointer, so progress is recorded whichever copy advances.
    // The end iterator carries null and records nothing.
    if (readTo_) *readTo_ = at_;
    return *this;
  }
  TrackedChars operator++(int) {
    TrackedChars before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedChars& o) const { return at_ == o.at_; }
  bool operator!=(const TrackedChars& o) const { return at_ != o.at_; }

 private:
  const char* at_ = nullptr;
  const char** readTo_ = nullptr;
};

// 1-based line and column of the character before `offset` (the last one read).
std::pair<int, int> placeOf(const std::string& text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i + 1 < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return {line, static_cast<int>(offset - lineStart)};
}

// Builds the document from parser events without recursion; with `build` off it only follows
// the nesting, to find the text's first fault without making a value of what comes before it.
class DomBuilder {
 public:
  DomBuilder(const std::string& text, const char** readTo, bool build = true)
      : text_(text), readTo_(readTo), build_(build) {}

  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(json::number_integer_t v) { return add(v); }
  bool number_unsigned(json::number_unsigned_t v) { return add(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return add(v); }
  bool string(json::string_t& v) { return add(std::move(v)); }
  bool binary(json::binary_t& v) { return add(json::binary(std::move(v))); }
  bool start_object(size_t) { return open(json::object()); }
  bool start_array(size_t) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(json::string_t& k) {
    if (!build_) return true;
    json& object = *stack_.back();
    if (object.contains(k)) {
      auto [line, column] = placeOf(text_, offset());
      duplicates.push_back({&object.get_ref<const json::object_t&>(), k, line, column});
    }
    key_ = std::move(k);
    return true;
  }

  bool parse_error(size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) {
    JsonParseError err;
    if (e.id >= 400 && e.id < 500) {
      // Out of range: the only one the parser raises is a number beyond double range.
      err.message = "number " + lastToken.substr(0, 40) + " is too large (beyond the range of a double)";
      // Steps back from the end of the token to its first character: a 5-character token ending at
      // position 10 gives 10 - 5 + 1 = 6.
      auto [line, column] = placeOf(text_, position >= lastToken.size() ? position - lastToken.size() + 1 : 1);
      err.line = line;
      err.column = column;
    } else {
      // The library's syntax messages carry "line L, column C: what"; keep its place and words.
      std::string what = e.what();
      auto at = what.find("line ");
      auto col = what.find(", column ");
      // The search starts at the column text, so that a colon earlier in the message is not taken
      // for the one before the description.
      auto colon = what.find(": ", col == std::string::npos ? 0 : col);
      if (at != std::string::npos && col != std::string::npos) {
        // 5 and 9 are the lengths of "line " and ", column "; atoi stops at the first character
        // that is not a digit.
        err.line = std::atoi(what.c_str() + at + 5);
        err.column = std::atoi(what.c_str() + col + 9);
      } else {
        auto [line, column] = placeOf(text_, position);
        err.line = line;
        err.column = column;
      }
      err.message = colon != std::string::npos ? what.substr(colon + 2) : what;
    }
    error = std::move(err);
    return false;
  }

  json root;
  std::optional<JsonParseError> error;
  std::vector<JsonDuplicateKey> duplicates;

 private:
  size_t offset() const { return static_cast<size_t>(*readTo_ - text_.data()); }

  template <class V>
  json* place(V&& v) {
    if (!build_) return nullptr;
    if (stack_.empty()) {
      root = json(std::forward<V>(v));
      return &root;
    }
    json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(json(std::forward<V>(v)));
      return &top.back();
    }
    json& slot = top[key_];
    slot = json(std::forward<V>(v));
    return &slot;
  }
  template <class V>
  bool add(V&& v) {
    place(std::forward<V>(v));
    return true;
  }
  bool open(json container) {
    if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
      auto [line, column] = placeOf(text_, offset());
      error = JsonParseError{line, column,
                             "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects"};
      return false;
    }
    // Children are filled through this pointer while nothing else is added to its parent, so
    // the parent's storage does not move under it.
    stack_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  const std::string& text_;
  const char** readTo_;
  bool build_;
  std::vector<json*> stack_;
  std::string key_;
};

// Appends v to out until out holds `limit` characters; false when it had to stop early.
bool excerpt(const json& v, std::string& out, size_t limit) {
  // Each nesting level adds at least its opening bracket, so this test also bounds the recursion
  // by the limit. It runs only before a value, so one long scalar or key can overshoot;
  // jsonExcerpt() trims that.
  if (out.size() >= limit) return false;
  switch (v.type()) {
    case json::value_t::array: {
      out += '[';
      bool first = true;
      for (const json& e : v) {
        if (!first) out += ", ";
        first = false;
        if (!excerpt(e, out, limit)) return false;
      }
      out += ']';
      return true;
    }
    case json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto& [k, e] : v.items()) {
        if (!first) out += ", ";
        first = false;
        // Dumping the key as a JSON string gives it quotes and escapes.
        out += json(k).dump() + ": ";
        if (!excerpt(e, out, limit)) return false;
      }
      out += '}';
      return true;
    }
    default:
      out += v.dump();  // a scalar: no nesting
      return true;
  }
}

}  // namespace

namespace {

JsonParse parse(const std::string& text, bool allowComments, bool build) {
  JsonParse result;
  if (text.size() > kMaxJsonBytes) {
    result.error = JsonParseError{0, 0,
                                  "the file is " + std::to_string(text.size()) + " bytes; content files may be at most " +
                                      std::to_string(kMaxJsonBytes) + " bytes"};
    return result;
  }
  const char* readTo = text.data();
  DomBuilder dom(text, &readTo, build);
  bool ok = false;
  try {
    ok = json::sax_parse(TrackedChars(text.data(), &readTo), TrackedChars(text.data() + text.size(), nullptr), &dom,
                         json::input_format_t::json, /*strict=*/true, allowComments);
  } catch (const json::exception& e) {
    if (!dom.error) dom.error = JsonParseError{1, 1, e.what()};
  }
  result.duplicates = std::move(dom.duplicates);
  if (ok && !dom.error) {
    result.value = std::move(dom.root);
  } else {
    result.error = dom.error ? std::move(dom.error) : JsonParseError{1, 1, "not valid JSON"};
  }
  return result;
}

}  // namespace

JsonParse parseJson(const std::string& text, bool allowComments) { return parse(text, allowComments, true); }

std::optional<JsonParseError> jsonSyntaxError(const std::string& text, bool allowComments) {
  return parse(text, allowComments, false).error;
}

std::string jsonExcerpt(const json& value, size_t maxChars) {
  std::string out;
  bool complete = excerpt(value, out, maxChars);
  // [1, 2, 3] with maxChars 4 stops before the 2 and gives "[1, ...": the dots come on top of
  // maxChars. A complete text of exactly maxChars characters gets none.
  if (!complete || out.size() > maxChars) {
    if (out.size() > maxChars) out.resize(maxChars);
    out += "...";
  }
  return out;
}

}  // namespace playrooms
