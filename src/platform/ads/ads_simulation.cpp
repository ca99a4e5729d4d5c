#include "platform/ads/ads_simulation.h"

namespace playrooms {

AdsSimulation& AdsSimulation::current() {
  static AdsSimulation s;
  return s;
}

// Assigns over the shared object in place, so references taken from current() stay valid and see
// the defaults.
void AdsSimulation::reset() { current() = AdsSimulation{}; }

std::optional<AdsSimulation::Mode> AdsSimulation::parseMode(const std::string& word) {
  if (word == "normal") return Mode::Normal;
  if (word == "nofill") return Mode::NoFill;
  if (word == "slow") return Mode::Slow;
  if (word == "stuck") return Mode::Stuck;
  return std::nullopt;
}

const char* AdsSimulation::name(Mode mode) {
  switch (mode) {
    case Mode::Normal: return "normal";
    case Mode::NoFill: return "nofill";
    case Mode::Slow: return "slow";
    case Mode::Stuck: return "stuck";
  }
  return "?";
}

}  // namespace playrooms
