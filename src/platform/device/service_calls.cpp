/*
 * Collects service calls in a process-wide list and renders them, with the services' present
 * state, as one JSON object. record() appends, so the list stays in call order until clear()
 * empties it. State readers sit in a separate map that clear() leaves alone, so they need no new
 * registration between runs.
 */
#include "platform/device/service_calls.h"

#include "platform/core/world.h"

namespace playrooms {

namespace {
std::vector<ServiceCall>& calls() {
  static std::vector<ServiceCall> c;
  return c;
}
std::map<std::string, ServiceCalls::StateReader>& readers() {
  static std::map<std::string, ServiceCalls::StateReader> r;
  return r;
}
}  // namespace

void ServiceCalls::record(std::string service, std::string call, nlohmann::json detail) {
  ServiceCall c;
  // Stamped from the world that runs now; calls made outside any world (a tool) read 0.
  if (World* w = World::tryCurrent()) {
    c.realtime = w->time().realtime;
    c.time = w->time().time;
  }
  c.service = std::move(service);
  c.call = std::move(call);
  // A detail that is not an object is dropped and the empty default stays, because snapshot()
  // merges details by key.
  if (detail.is_object()) c.detail = std::move(detail);
  calls().push_back(std::move(c));
}

const std::vector<ServiceCall>& ServiceCalls::all() { return calls(); }

std::vector<ServiceCall> ServiceCalls::of(std::string_view service) {
  std::vector<ServiceCall> out;
  for (const ServiceCall& c : calls())
    if (c.service == service) out.push_back(c);
  return out;
}

void ServiceCalls::clear() { calls().clear(); }

void ServiceCalls::addStateReader(const std::string& service, StateReader read) { readers()[service] = std::move(read); }

nlohmann::json ServiceCalls::snapshot(World& world) {
  nlohmann::json list = nlohmann::json::array();
  for (const ServiceCall& c : calls()) {
    nlohmann::json j = {{"realtime", c.realtime}, {"time", c.time}, {"service", c.service}, {"call", c.call}};
    // Detail keys land beside the fixed ones: vibrate(400) adds "milliseconds": 400. A detail key
    // named "time" would replace the stamp.
    for (auto& [key, value] : c.detail.items()) j[key] = value;
    list.push_back(std::move(j));
  }
  nlohmann::json state = nlohmann::json::object();
  // Runs after the loop over the calls, so a call that a reader records can't disturb it and isn't
  // in this snapshot.
  for (auto& [service, read] : readers()) state[service] = read(world);
  return {{"calls", std::move(list)}, {"state", std::move(state)}};
}

}  // namespace playrooms
