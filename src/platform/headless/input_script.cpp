/*
 * Turns the text of an input script into a vector of InputEvent in time order, or throws
 * InputScriptError at the first line it can't accept. loadInputScript reads a file and hands its
 * text to parseInputScript, which cuts it into lines, drops comments and passes each line that
 * still holds words to parseLine. The last event's time is the lower bound for the next. No
 * partial result is returned: a single bad line refuses the whole script.
 */
#include "platform/headless/input_script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/ads/ads_simulation.h"
#include "platform/core/number_text.h"
#include "platform/headless/run_limits.h"

namespace playrooms {

namespace {

// The returned views point into the text behind `line`, so they last only as long as that text
// does. Counting '\r' as a separator lets scripts with CRLF line endings parse the same.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

double number(std::string_view word, int line, const char* what) {
  double value = 0;
  auto [end, ec] = readDouble(word.data(), word.data() + word.size(), value);
  // The whole word has to be the number, so "12px" is refused rather than read as 12. NaN must
  // stop here as well: the range checks in the callers are comparisons, which are false for it.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    throw InputScriptError(line, std::string("bad ") + what + " \"" + std::string(word) + "\"");
  return value;
}

// Beyond the limit a coordinate would overflow float on its way to the camera.
float coordinate(std::string_view word, int line, const char* what) {
  double value = number(word, line, what);
  if (std::fabs(value) > kMaxInputCoordinate)
    throw InputScriptError(line, std::string(what) + " " + std::string(word) + " is beyond the limit of +-" +
                                     std::to_string(static_cast<long>(kMaxInputCoordinate)));
  return static_cast<float>(value);
}

// Needs at least one word, since w[0] is read before any size check; parseInputScript skips empty
// lines for that.
InputEvent parseLine(const std::vector<std::string_view>& w, int line) {
  InputEvent e;
  e.line = line;
  e.time = number(w[0], line, "time");
  if (e.time < 0) throw InputScriptError(line, "time is negative");
  // Without a bound a run that follows the script could last for ever.
  if (e.time > kMaxRunSeconds)
    throw InputScriptError(line, "time " + std::string(w[0]) + " is beyond the limit of " +
                                     std::to_string(static_cast<int>(kMaxRunSeconds)) + " seconds");
  if (w.size() < 2) throw InputScriptError(line, "missing event after the time");
  std::string_view verb = w[1];
  auto expectArgs = [&](size_t n, const char* form) {
    if (w.size() != n) throw InputScriptError(line, std::string("expected \"TIME ") + form + "\"");
  };
  if (verb == "down" || verb == "move") {
    e.kind = verb == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Move;
    size_t at = 2;
    if (w.size() > 2 && w[2] == "world") {
      e.world = true;
      at = 3;
    }
    // `at` is the index of X: "1.0 down world 2 -1" has five words and `at` is 3, so 3 + 2 fits.
    if (w.size() != at + 2)
      throw InputScriptError(line, "expected \"TIME " + std::string(verb) + " X Y\" or \"TIME " + std::string(verb) +
                                       " world X Y\"");
    e.point = {coordinate(w[at], line, "x"), coordinate(w[at + 1], line, "y")};
  } else if (verb == "up") {
    expectArgs(2, "up");
    e.kind = InputEvent::Kind::Up;
  } else if (verb == "cancel") {
    expectArgs(2, "cancel");
    e.kind = InputEvent::Kind::Cancel;
  } else if (verb == "key") {
    expectArgs(3, "key escape");
    if (w[2] != "escape") throw InputScriptError(line, "unknown key \"" + std::string(w[2]) + "\" (only escape)");
    e.kind = InputEvent::Kind::Escape;
  } else if (verb == "background") {
    expectArgs(2, "background");
    e.kind = InputEvent::Kind::Background;
  } else if (verb == "network") {
    expectArgs(3, "network offline|mobile|wifi");
    auto r = parseNetworkWord(std::string(w[2]));
    if (!r) throw InputScriptError(line, "unknown network \"" + std::string(w[2]) + "\" (offline, mobile or wifi)");
    e.kind = InputEvent::Kind::Network;
    e.choice = *r;
  } else if (verb == "ads") {
    expectArgs(3, "ads normal|nofill|slow|stuck");
    auto mode = AdsSimulation::parseMode(std::string(w[2]));
    if (!mode) throw InputScriptError(line, "unknown ads mode \"" + std::string(w[2]) + "\" (normal, nofill, slow or stuck)");
    e.kind = InputEvent::Kind::Ads;
    e.choice = static_cast<int>(*mode);
  } else {
    throw InputScriptError(line, "unknown event \"" + std::string(verb) + "\"");
  }
  return e;
}

}  // namespace

// InputFeeder casts these numbers straight to NetworkReachability, so they have to match that
// enum's values.
std::optional<int> parseNetworkWord(const std::string& word) {
  if (word == "offline") return 0;
  if (word == "mobile") return 1;
  if (word == "wifi") return 2;
  return std::nullopt;
}

std::vector<InputEvent> parseInputScript(std::string_view text) {
  std::vector<InputEvent> events;
  int lineNumber = 0;
  size_t pos = 0;
  // With <= an empty text, or the end after a final newline, gives one more empty line, which is
  // skipped. For "a\n" `pos` goes 0, 2, 3 and the loop stops as 3 > 2.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = words(line);
    if (w.empty()) continue;
    InputEvent e = parseLine(w, lineNumber);
    // Equal times are allowed and keep their script order. InputFeeder looks only at the next
    // event, so one out of order would hold back those behind it.
    if (!events.empty() && e.time < events.back().time)
      throw InputScriptError(lineNumber, "time goes backwards (the line before is at " +
                                             std::to_string(events.back().time) + ")");
    events.push_back(e);
  }
  return events;
}

std::vector<InputEvent> loadInputScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputScriptError(0, "cannot read input file " + path);
  std::stringstream text;
  text << in.rdbuf();
  return parseInputScript(text.str());
}

}  // namespace playrooms
