// The headless runner's command line (everything after --headless).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace playrooms {

struct HeadlessOptions {
  std::string scene;        // --scene FILE
  int start = -1;           // --start INDEX (build list)
  int width = 1280;         // --screen WxH
  int height = 720;
  double dt = 1.0 / 60.0;   // --dt S, real seconds per frame
  std::string input;        // --input FILE
  int frames = -1;          // --frames N
  double seconds = -1;      // --seconds S
  std::string dump;         // --dump FILE ("-" for stdout)
  std::string prefs;        // --prefs FILE; none keeps preferences in memory
  std::optional<uint32_t> seed;  // --seed N
  std::string screenshot;   // --screenshot FILE
  bool quiet = false;       // --quiet: log lines go only to the dump
  std::string log = "info"; // --log LEVEL: the lowest level echoed to stderr
  std::string notch;        // --notch L,R,T,B: a simulated notch, insets in pixels
  // --until-idle [MAX_SECONDS]: after the run above, go on until no tween, sequence or delayed
  // action is pending, for at most this many seconds more; -1 when not asked.
  double untilIdle = -1;
  // The outside services' stand-ins: --ads normal|offline|nofill|slow|stuck ("offline" starts the
  // device without a network; the others choose the ads service's behaviour), and the times at
  // which the network comes (--online-at S) or goes (--offline-at S), -1 when not asked.
  std::string ads = "normal";
  double onlineAt = -1;
  double offlineAt = -1;
  static constexpr double kDefaultIdleCap = 30;
  static constexpr double kMaxIdleCap = 3600;

  // The frame count asked for, or -1 when the run length follows the input script.
  int framesToRun() const;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError naming the bad option.
HeadlessOptions parseHeadlessArgs(const std::vector<std::string>& args);
const char* headlessUsage();

}  // namespace playrooms
