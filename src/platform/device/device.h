// Device: the phone's services as the behaviours see them. Every call is written to the log and
// recorded with its time in ServiceCalls, so that headless dumps show it.
//
// Real side effects (haptics, a browser, the screen saver) happen only after the window backend
// calls useSystemServices(true); tests and headless runs never launch a browser or touch the
// desktop. The state is process-wide, as the services themselves are.
#pragma once

#include <functional>
#include <string>

namespace playrooms {

// 0 offline, 1 mobile data, 2 local network (the values the ads logic compares against).
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Device {
 public:
  // A short buzz: SDL haptics when a device is present, otherwise only the log line "Vibrate".
  static void vibrate(int milliseconds = 400);

  // Online by default; tests and the headless runner switch it at run time.
  static NetworkReachability reachability();
  static bool isReachable() { return reachability() != NetworkReachability::NotReachable; }
  // The same, unrecorded: for the stand-ins themselves, whose own checks are not the game's calls.
  static NetworkReachability peekReachability();
  static void setReachable(bool online);
  static void setReachability(NetworkReachability r);

  static void openURL(const std::string& url);

  // Asks the app loop to end after this frame; the window loop and the headless runner poll it.
  static void quit();
  static bool quitRequested();

  static void keepScreenAwake(bool awake);
  static bool screenKeptAwake();

  // The desktop window turns real services on; everything else only logs.
  static void useSystemServices(bool on);
  // Where the platform itself does a service in place of SDL's call (the browser page opens a
  // link in a new tab and vibrates through the page); only while system services are on. An
  // empty hook leaves SDL's call.
  struct Hooks {
    std::function<void(const std::string&)> openURL;
    std::function<void(int milliseconds)> vibrate;
  };
  static void setHooks(Hooks hooks);
  // Back to the start-up state (online, no quit, screen may sleep, no calls recorded) for tests
  // and new runs; the system-services choice stays.
  static void reset();
};

}  // namespace playrooms
