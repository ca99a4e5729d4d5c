/*
 * Answers the game's device requests from one state block shared by the whole process, and passes
 * some of them on to the platform. Vibration, links and the screen-awake wish are logged and
 * recorded first, then stop unless `system` is on. Past that point a hook, where one is set, takes
 * the place of SDL's call for vibration and links. Quit and reachability only change or read the
 * state, which the app loop and the game ask for later.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/device/service_calls.h"

namespace playrooms {

namespace {
struct DeviceState {
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool quit = false;
  bool awake = false;
  bool system = false;
  SDL_Haptic* haptic = nullptr;
  // Tells a null `haptic` that was never looked for from one that could not be had, so a missing
  // device is not probed at every buzz.
  bool hapticTried = false;
};
DeviceState& state() {
  static DeviceState s;
  return s;
}
Device::Hooks& hooks() {
  static Device::Hooks h;
  return h;
}

// Makes one attempt and keeps its result, even a null one, until reset(). The backend must
// therefore have the haptic subsystem up before the first buzz that gets here.
SDL_Haptic* haptic() {
  auto& s = state();
  if (s.hapticTried) return s.haptic;
  s.hapticTried = true;
  // Only if the backend brought up the haptic subsystem; we never start SDL parts ourselves.
  if (!SDL_WasInit(SDL_INIT_HAPTIC) || SDL_NumHaptics() < 1) return nullptr;
  s.haptic = SDL_HapticOpen(0);
  if (s.haptic && SDL_HapticRumbleInit(s.haptic) != 0) {
    SDL_HapticClose(s.haptic);
    s.haptic = nullptr;
  }
  return s.haptic;
}

const char* name(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return "not reachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "mobile data";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "local network";
  }
  return "?";
}
}  // namespace

void Device::vibrate(int milliseconds) {
  Log::info("Vibrate");
  ServiceCalls::record("vibrate", "vibrate", {{"milliseconds", milliseconds}});
  // Zero and negative lengths are recorded but never played; without this check the cast below
  // would turn -1 into 4294967295 ms.
  if (!state().system || milliseconds <= 0) return;
  if (hooks().vibrate) hooks().vibrate(milliseconds);
  else if (SDL_Haptic* h = haptic()) SDL_HapticRumblePlay(h, 0.75f, static_cast<Uint32>(milliseconds));
}

NetworkReachability Device::reachability() {
  NetworkReachability r = state().reachability;
  ServiceCalls::record("network", "reachability", {{"answer", static_cast<int>(r)}});
  return r;
}

NetworkReachability Device::peekReachability() { return state().reachability; }

void Device::setReachable(bool online) {
  setReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
}

void Device::setReachability(NetworkReachability r) {
  state().reachability = r;
  ServiceCalls::record("network", "changed", {{"reachability", static_cast<int>(r)}});
  Log::info(std::string("Network reachability: ") + name(r));
}

void Device::openURL(const std::string& url) {
  Log::info("Open URL " + url);
  ServiceCalls::record("url", "open", {{"url", url}});
  if (!state().system) return;
  // SDL reports no failure on Linux, so there is nothing to check.
  if (hooks().openURL) hooks().openURL(url);
  else SDL_OpenURL(url.c_str());
}

void Device::quit() {
  Log::info("Quit requested");
  ServiceCalls::record("app", "quit");
  state().quit = true;
}

bool Device::quitRequested() { return state().quit; }

void Device::keepScreenAwake(bool awake) {
  state().awake = awake;
  Log::info(awake ? "Keep screen awake: on" : "Keep screen awake: off");
  ServiceCalls::record("app", "keepScreenAwake", {{"on", awake}});
  if (!state().system) return;
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool Device::screenKeptAwake() { return state().awake; }

void Device::useSystemServices(bool on) { state().system = on; }

void Device::setHooks(Hooks h) { hooks() = std::move(h); }

void Device::reset() {
  auto& s = state();
  // Closed before the state is overwritten, or the only pointer to the open device would be lost.
  // The hooks live outside DeviceState and stay set.
  if (s.haptic) SDL_HapticClose(s.haptic);
  bool system = s.system;  // a backend choice, not run state
  s = DeviceState{};
  s.system = system;
  ServiceCalls::clear();
}

}  // namespace playrooms
