// What keeps every press from the scene, as the game's modules know it (a mode flag a full-screen
// UI sets), listed by name so that the headless runner can say why a scripted press did nothing.
// Each entry answers, for a world, why it refuses presses now, or nothing when it does not.
// Game modules add their entries from their register functions, as they add their statics.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace playrooms {

class World;

class PressBlocks {
 public:
  using Reason = std::function<std::string(World&)>;
  static void add(const std::string& name, Reason reason) { table()[name] = std::move(reason); }
  // (name, why) of every entry refusing presses in `world` now, in name order.
  static std::vector<std::pair<std::string, std::string>> active(World& world) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [name, reason] : table())
      if (std::string why = reason(world); !why.empty()) out.emplace_back(name, std::move(why));
    return out;
  }

 private:
  static std::map<std::string, Reason>& table() {
    static std::map<std::string, Reason> t;
    return t;
  }
};

}  // namespace playrooms
