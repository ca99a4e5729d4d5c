// ServiceCalls: the record of every call the game makes on the stand-ins of the outside
// services (ads, rating prompt, network reachability, links, vibration, quit), each with the
// time it was made. The headless dump shows it as its `services` section, so a test can tell
// exactly what the game asked of the outside world and when.
//
// Stand-ins record what they were asked and what they answered; they also add a reader for
// their current state (the ads service: started, what is on screen), shown beside the calls.
// The record is process-wide, as the services are; Device::reset() empties it.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace playrooms {

class World;

struct ServiceCall {
  double realtime = 0;  // real seconds since the run began (the current world's clock)
  double time = 0;      // game time then
  std::string service;  // "ads", "rating", "network", "url", "vibrate", "app"
  std::string call;     // what was asked or raised: "initialize", "load", "loaded", ...
  nlohmann::json detail = nlohmann::json::object();
};

class ServiceCalls {
 public:
  static void record(std::string service, std::string call, nlohmann::json detail = nlohmann::json::object());
  static const std::vector<ServiceCall>& all();
  // The calls of one service, oldest first.
  static std::vector<ServiceCall> of(std::string_view service);
  static void clear();

  using StateReader = std::function<nlohmann::json(World&)>;
  static void addStateReader(const std::string& service, StateReader read);

  // {"calls": [{"realtime", "time", "service", "call", ...detail}], "state": {service: ...}}
  static nlohmann::json snapshot(World& world);
};

}  // namespace playrooms
