// A copy of a shipped room for random play: the menus' ways out (the settings popup with its
// home and rooms buttons, the back key's flow object, the opening cover) and the room's exit door
// are taken away, so that random touches stay in the room. The character bar's button stays, for the bar needs it.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace playrooms::testing_support {

// A canvas that holds the character bar's button keeps only that button (random touches never
// press it); true when it had one.
inline bool keepOnlyTheCharacterButton(nlohmann::json& canvas) {
  for (auto& safe : canvas["children"]) {
    if (safe.value("name", "") != "Safe") continue;
    for (auto& button : safe["children"]) {
      if (button.value("name", "") != "CharacterButton") continue;
      nlohmann::json kept = button;
      safe["children"] = nlohmann::json::array({kept});
      nlohmann::json keptSafe = safe;
      canvas["children"] = nlohmann::json::array({keptSafe});
      return true;
    }
  }
  return false;
}

// Writes the room of `sceneFile` (a path from the repository root) without its ways out to
// `outPath` and returns `outPath`.
inline std::string roomWithoutWaysOut(const std::string& sceneFile, const std::string& outPath) {
  std::ifstream in(sceneFile);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, true, true);
  auto& objects = scene["objects"];
  for (auto it = objects.begin(); it != objects.end();) {
    const std::string name = it->value("name", "");
    bool cover = it->value("template", "") == "templates/menu_cover.json";
    if (name == "Canvas" && keepOnlyTheCharacterButton(*it)) {
      ++it;
      continue;
    }
    it = (name == "Canvas" || name == "Flow" || cover) ? objects.erase(it) : it + 1;
  }
  for (auto& o : objects) {
    if (o.contains("children")) {
      auto& children = o["children"];
      for (auto it = children.begin(); it != children.end();) it = it->value("name", "") == "ExitDoor" ? children.erase(it) : it + 1;
    }
    if (o.value("name", "") != "Main Camera") continue;
    auto& comps = o["components"];
    for (auto it = comps.begin(); it != comps.end();) it = (*it)["type"] == "SettingPopup" ? comps.erase(it) : it + 1;
  }
  std::ofstream(outPath) << scene.dump(1);
  return outPath;
}

}  // namespace playrooms::testing_support
