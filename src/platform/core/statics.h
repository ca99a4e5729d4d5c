// The shared switches of game classes (an item mover's `stop`, the game's mode flags), listed by
// class and name so that the state dump can show them. The values live in the world's
// GameState; this table only knows how to read them from a given world. Game modules add
// their readers from their register functions.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace playrooms {

class World;

class Statics {
 public:
  using Reader = std::function<nlohmann::json(World&)>;
  static void add(const std::string& className, const std::string& name, Reader read) {
    table()[className][name] = std::move(read);
  }
  // {"ClassName": {"name": value, ...}, ...} as `world` holds them.
  static nlohmann::json snapshot(World& world) {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [cls, fields] : table())
      for (auto& [name, read] : fields) out[cls][name] = read(world);
    return out;
  }

 private:
  static std::map<std::string, std::map<std::string, Reader>>& table() {
    static std::map<std::string, std::map<std::string, Reader>> t;
    return t;
  }
};

}  // namespace playrooms
