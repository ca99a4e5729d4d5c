// The process-wide switches of game classes (static flags like an item mover's `stop`), listed
// by class and name so that the state dump can show them. Game modules add theirs from their
// register functions.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace playrooms {

class Statics {
 public:
  using Reader = std::function<nlohmann::json()>;
  static void add(const std::string& className, const std::string& name, Reader read) {
    table()[className][name] = std::move(read);
  }
  // {"ClassName": {"name": value, ...}, ...}
  static nlohmann::json snapshot() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [cls, fields] : table())
      for (auto& [name, read] : fields) out[cls][name] = read();
    return out;
  }

 private:
  static std::map<std::string, std::map<std::string, Reader>>& table() {
    static std::map<std::string, std::map<std::string, Reader>> t;
    return t;
  }
};

}  // namespace playrooms
