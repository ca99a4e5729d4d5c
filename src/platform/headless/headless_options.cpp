/*
 * Turns the command line into a HeadlessOptions and works out how many frames it asks for.
 * Arguments are read once from left to right, and each value is checked as soon as it is read, so
 * the first bad one ends parsing with a UsageError. Rules between options wait until the loop is
 * over, when their order no longer matters. An option given twice keeps its last value.
 */
#include "platform/headless/headless_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ads/ads_simulation.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/headless/run_limits.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

namespace {

// Accepts the text only if the number uses all of it: "12" passes, "12x" and an empty text do not.
// The range error is tested first and also needs the whole text, so for an int "99999999999" is
// out of range while "99999999999x" is not a number.
template <class T>
T parseNumber(const std::string& option, const std::string& text) {
  T value{};
  std::from_chars_result read;
  if constexpr (std::is_same_v<T, double>) read = readDouble(text.data(), text.data() + text.size(), value);
  else read = std::from_chars(text.data(), text.data() + text.size(), value);
  auto [end, ec] = read;
  if (ec == std::errc::result_out_of_range && end == text.data() + text.size())
    throw UsageError(option + ": \"" + text + "\" is out of range");
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError(option + ": \"" + text + "\" is not a number");
  // A NaN compares false with everything, so it would slip through range checks such as `at < 0`
  // in the parser.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) throw UsageError(option + ": \"" + text + "\" is not a finite number");
  return value;
}

}  // namespace

// A frame count wins over seconds if both are set in code. A part of a frame counts as a whole
// one: 0.06 s at 1/60 is 3.6, so 4 frames, and 0 s gives 0 frames. The clamp comes before the cast
// because a double too large for int has no defined conversion.
int HeadlessOptions::framesToRun() const {
  if (frames >= 0) return frames;
  // An epsilon so that 1 s at 1/60 is 60 frames, not 61. The parser keeps seconds and dt within
  // their limits, so this is at most kMaxFrames; the clamp holds for options made in code too.
  if (seconds >= 0) return static_cast<int>(std::min<double>(kMaxFrames, std::ceil(seconds / dt - 1e-6)));
  return -1;
}

HeadlessOptions parseHeadlessArgs(const std::vector<std::string>& args) {
  HeadlessOptions o;
  bool haveFrames = false, haveSeconds = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` onto the value so that the loop does not read it again as an option. Whatever
    // follows is taken, even text starting with "--". Empty values are refused, which lets an
    // empty `scene` mean "not given" in the check after the loop.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") {
      continue;
    } else if (a == "--scene") {
      o.scene = value();
    } else if (a == "--start") {
      o.start = parseNumber<int>(a, value());
      // A negative index has to be refused here, since a negative `start` stands for "not given"
      // further down.
      if (o.start < 0) throw UsageError("--start: the build index must be 0 or more");
    } else if (a == "--screen") {
      const std::string& v = value();
      auto x = v.find('x');
      if (x == std::string::npos) throw UsageError("--screen: expected WxH, e.g. 1280x720");
      // "1280x720" splits at index 4 into "1280" and "720". Only the first x splits, so
      // "1280x720x2" fails on "720x2".
      o.width = parseNumber<int>(a, v.substr(0, x));
      o.height = parseNumber<int>(a, v.substr(x + 1));
      if (o.width <= 0 || o.height <= 0) throw UsageError("--screen: width and height must be positive");
      if (o.width > kMaxScreenSide || o.height > kMaxScreenSide)
        throw UsageError("--screen: width and height must be at most " + std::to_string(kMaxScreenSide));
    } else if (a == "--dt") {
      o.dt = parseNumber<double>(a, value());
      if (o.dt <= 0 || o.dt > 1) throw UsageError("--dt: the frame time must be in (0, 1] seconds");
      // The lower bound also limits the work a --seconds run can ask for: 3600 s at 0.0001 s is
      // 36000000 frames, the most that --frames accepts.
      if (o.dt < kMinFrameTime) throw UsageError("--dt: the frame time must be at least 0.0001 seconds");
    } else if (a == "--input") {
      o.input = value();
    } else if (a == "--frames") {
      o.frames = parseNumber<int>(a, value());
      if (o.frames < 0 || o.frames > kMaxFrames)
        throw UsageError("--frames: must be in 0.." + std::to_string(kMaxFrames));
      haveFrames = true;
    } else if (a == "--seconds") {
      o.seconds = parseNumber<double>(a, value());
      if (o.seconds < 0 || o.seconds > kMaxRunSeconds)
        throw UsageError("--seconds: must be in 0.." + std::to_string(static_cast<int>(kMaxRunSeconds)));
      haveSeconds = true;
    } else if (a == "--dump") {
      o.dump = value();
    } else if (a == "--prefs") {
      o.prefs = value();
    } else if (a == "--seed") {
      // Read into a wider type so that the range can be checked before narrowing: 4294967296 is
      // refused instead of wrapping to seed 0.
      long long s = parseNumber<long long>(a, value());
      if (s < 0 || s > 0xffffffffLL) throw UsageError("--seed: must be in 0..4294967295");
      o.seed = static_cast<uint32_t>(s);
    } else if (a == "--screenshot") {
      o.screenshot = value();
    } else if (a == "--ads") {
      o.ads = value();
      // "offline" is let through ahead of parseMode because it sets the device's network, not a
      // behaviour of the ads service.
      if (o.ads != "offline" && !AdsSimulation::parseMode(o.ads))
        throw UsageError("--ads: \"" + o.ads + "\" is not one of normal, offline, nofill, slow, stuck");
    } else if (a == "--online-at" || a == "--offline-at") {
      double& at = a == "--online-at" ? o.onlineAt : o.offlineAt;
      at = parseNumber<double>(a, value());
      if (at < 0) throw UsageError(a + ": must be 0 or more seconds");
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--notch") {
      o.notch = value();
      // The parsed insets are dropped; the call only makes a bad text fail before the run starts,
      // and the options carry the text itself. --log is handled the same way.
      if (!parseSafeInsets(o.notch)) throw UsageError("--notch: \"" + o.notch + "\" is not LEFT,RIGHT,TOP,BOTTOM in pixels");
    } else if (a == "--log") {
      o.log = value();
      if (!parseLogLevel(o.log)) throw UsageError("--log: \"" + o.log + "\" is not one of debug, info, warning, error");
    } else if (a == "--until-idle") {
      // The cap is optional: a following argument that is not an option is taken as it.
      o.untilIdle = HeadlessOptions::kDefaultIdleCap;
      // "--until-idle 5" sets the cap to 5, while "--until-idle --quiet" keeps the default and
      // leaves --quiet for the next turn. A single dash does not count as an option, so "-5" is
      // read as a cap and refused by the range check.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0) {
        o.untilIdle = parseNumber<double>(a, args[++i]);
        if (o.untilIdle <= 0 || o.untilIdle > HeadlessOptions::kMaxIdleCap)
          throw UsageError("--until-idle: the cap must be in (0, 3600] seconds");
      }
    } else {
      throw UsageError("unknown option \"" + a + "\"");
    }
  }
  // The two sides are equal exactly when both or neither were given: with neither, true == true;
  // with both, false == false. One alone makes them differ and passes.
  if (o.scene.empty() == (o.start < 0)) throw UsageError("give exactly one of --scene FILE and --start INDEX");
  if (haveFrames && haveSeconds) throw UsageError("give --frames or --seconds, not both");
  return o;
}

// The limits and defaults in this text are typed out, not built from the constants, so a change to
// one of those must be repeated here.
const char* headlessUsage() {
  return "playrooms --headless (--scene FILE | --start INDEX) [options]\n"
         "  --screen WxH       screen size in pixels (default 1280x720, each side at most 8192)\n"
         "  --notch L,R,T,B    a notch or rounded corners: the safe area's insets in pixels\n"
         "  --dt S             seconds per frame, 0.0001 to 1 (default 1/60)\n"
         "  --input FILE       scripted touch and key events (times up to 3600 s, coordinates\n"
         "                     up to 1000000 either way)\n"
         "  --frames N         frames to run, at most 36000000, or\n"
         "  --seconds S        time to run, at most 3600 (default: until the input is used up,\n"
         "                     then one frame; one frame without input)\n"
         "  --dump FILE        write the state as JSON after the last frame (- for stdout)\n"
         "  --prefs FILE       preference file (default: in memory, nothing saved)\n"
         "  --seed N           seed of the game's random source\n"
         "  --screenshot FILE  write a PNG of the last frame\n"
         "  --quiet            keep log lines out of stderr (they still go in the dump)\n"
         "  --log LEVEL        the lowest level shown on stderr: debug (what the game does\n"
         "                     step by step), info (default), warning or error\n"
         "  --until-idle [S]   then run on until no tween, sequence or delayed action is\n"
         "                     pending, for at most S more seconds (default 30)\n"
         "  --ads MODE         the ads service stand-in: normal, nofill, slow, stuck, or\n"
         "                     offline (the device starts without a network)\n"
         "  --online-at S      the network comes at S seconds (--offline-at S: it goes)\n";
}

}  // namespace playrooms
