// AdsSimulation: how the ads service stand-in behaves, chosen by the headless runner's options
// or input script and by tests. Process-wide, as the real service's network conditions are;
// read at the moment the stand-in acts, so a change mid-run applies to the next start-up or load.
#pragma once

#include <optional>
#include <string>

namespace playrooms {

struct AdsSimulation {
  enum class Mode {
    Normal,  // starts, fills every request
    NoFill,  // starts; every load fails with "No fill"
    Slow,    // starts; every load takes slowLoadSeconds
    Stuck,   // the start-up never completes
  };
  Mode mode = Mode::Normal;
  double startSeconds = 0.25;     // initialise → ready, real time
  double loadSeconds = 0.5;       // load → loaded or failed, real time
  double slowLoadSeconds = 8;     // the same in Slow mode: longer than a loading screen
  double rewardSeconds = 5;       // a rewarded ad on screen this long earns its reward

  double currentLoadSeconds() const { return mode == Mode::Slow ? slowLoadSeconds : loadSeconds; }

  static AdsSimulation& current();
  // Back to the defaults above.
  static void reset();
  // "normal", "nofill", "slow", "stuck"; nothing for another word.
  static std::optional<Mode> parseMode(const std::string& word);
  static const char* name(Mode mode);
};

}  // namespace playrooms
