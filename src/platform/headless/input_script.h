// Input scripts: timed touch and key events, one a line.
//
//   # comment            blank lines and '#' comments are skipped
//   0.5 down 640 360     finger 0 goes down at screen pixel (640, 360), origin bottom left, y up
//   0.6 move 700 360
//   0.7 up               (or: cancel)
//   1.0 down world 2 -1  world units, turned into pixels with the main camera of that frame
//   2.0 key escape
//   3.0 network offline  the device's reachability: offline, mobile or wifi
//   3.0 ads nofill       the ads service stand-in: normal, nofill, slow or stuck
//   4.0 background       the app goes to the background (as a phone app does when left)
//
// Network and ads lines change the outside services' stand-ins at their time; they take no
// frame of their own.
// TIME is seconds from the start of the run and never goes backwards. Times are at most one hour
// and coordinates at most 1,000,000 either way (run_limits.h); beyond that a line is an error.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace playrooms {

struct InputEvent {
  enum class Kind { Down, Move, Up, Cancel, Escape, Network, Ads, Background };
  double time = 0;
  Kind kind = Kind::Down;
  bool world = false;  // point is in world units
  Vec2 point;
  int line = 0;  // where it came from, for messages
  int choice = 0;  // Network: the reachability (0, 1, 2); Ads: the AdsSimulation mode
  bool isServiceChange() const { return kind == Kind::Network || kind == Kind::Ads; }
};

// "line N: what is wrong"
class InputScriptError : public std::runtime_error {
 public:
  InputScriptError(int line, const std::string& what)
      : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

std::vector<InputEvent> parseInputScript(std::string_view text);
// "offline", "mobile", "wifi" as the reachability 0, 1, 2; nothing for another word.
std::optional<int> parseNetworkWord(const std::string& word);
// Throws InputScriptError (line 0 when the file cannot be read).
std::vector<InputEvent> loadInputScript(const std::string& path);

}  // namespace playrooms
