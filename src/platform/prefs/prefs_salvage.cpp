#include "platform/prefs/prefs_salvage.h"

#include <climits>

namespace playrooms {

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  SalvagedPrefs run() {
    skipSpace();
    if (more() && peek() == '{') ++at_;
    while (true) {
      skipSpace();
      if (!more()) break;
      const char c = peek();
      if (c == ',') {
        ++at_;
        continue;
      }
      if (c == '}') break;  // the end of the object: anything after it is not the store's
      if (c != '"') {
        // A stray byte between entries costs nothing but itself.
        ++at_;
        ++stray_;
        continue;
      }
      entry();
    }
    if (stray_ > 0) out_.lost.push_back(std::to_string(stray_) + (stray_ == 1 ? " stray byte" : " stray bytes"));
    return std::move(out_);
  }

 private:
  bool more() const { return at_ < text_.size(); }
  char peek() const { return text_[at_]; }
  void skipSpace() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')) ++at_;
  }
  // On to the next entry: past the next comma or line end, whichever comes first.
  void resync() {
    while (more() && peek() != ',' && peek() != '\n') ++at_;
    if (more()) ++at_;
  }

  // A key as the store writes it: printable ASCII, with the JSON escapes. False when it does
  // not read back whole.
  bool key(std::string& out) {
    ++at_;  // the opening quote
    while (more()) {
      char c = text_[at_];
      // Left where it stands: a line end here starts the next entry.
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
      ++at_;
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (!more()) return false;
      switch (char e = text_[at_++]) {
        case '"':
        case '\\':
        case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and anything else: not a key the game writes
      }
    }
    return false;
  }

  void entry() {
    std::string name;
    const size_t begin = at_;
    if (!key(name)) {
      out_.lost.push_back("a key at byte " + std::to_string(begin));
      if (more() && peek() != '\n') resync();
      return;
    }
    const std::string quoted = "\"" + name + "\"";
    skipSpace();
    if (!more() || peek() != ':') {
      out_.lost.push_back(quoted + (more() ? " (no value)" : " (its value is cut off)"));
      resync();
      return;
    }
    ++at_;
    skipSpace();
    const size_t start = at_;
    if (more() && peek() == '-') ++at_;
    const size_t digits = at_;
    while (more() && peek() >= '0' && peek() <= '9') ++at_;
    // Only a number with its end in sight is whole.
    const bool ended = more() && (peek() == ',' || peek() == '}' || peek() == ' ' || peek() == '\n' ||
                                  peek() == '\r' || peek() == '\t');
    if (at_ == digits || !ended) {
      out_.lost.push_back(quoted + (ended || more() ? " (its value is unreadable)" : " (its value is cut off)"));
      resync();
      return;
    }
    long long value = 0;
    bool inRange = at_ - digits <= 10;
    for (size_t i = digits; inRange && i < at_; ++i) value = value * 10 + (text_[i] - '0');
    if (text_[start] == '-') value = -value;
    if (!inRange || value < INT_MIN || value > INT_MAX) {
      out_.lost.push_back(quoted + " (its value is beyond the integer range)");
      return;
    }
    out_.values[name] = static_cast<int>(value);
  }

  std::string_view text_;
  size_t at_ = 0;
  size_t stray_ = 0;
  SalvagedPrefs out_;
};

}  // namespace

SalvagedPrefs salvagePrefs(std::string_view text) { return Scanner(text).run(); }

}  // namespace playrooms
