// The settings' set-up as the validator sees it: the cover's image is required wherever the
// scene opens behind the cover, and the popup and its toggles wherever a button uses them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/register_all.h"
#include "platform/core/asset_files.h"
#include "platform/core/type_registry.h"
#include "platform/scene/validator.h"

namespace playrooms {
namespace {

// The SettingPopup lines the validator prints for each scene, the game's build list holding the
// menu at index 0.
std::vector<std::string> settingProblems(const std::map<std::string, std::string>& scenes) {
  registerAllTypes(TypeRegistry::global());
  std::map<std::string, std::string> files;
  files[AssetFiles::resolve("build_list.json")] =
      R"({"scenes": [{"index": 0, "name": "menu", "scene": "scenes/menu.json"}]})";
  std::vector<std::string> paths;
  for (const auto& [path, text] : scenes) {
    files[AssetFiles::resolve(path)] = text;
    paths.push_back(path);
  }
  AssetFiles::setReader([&](const std::string& path) -> std::optional<std::string> {
    if (auto it = files.find(path); it != files.end()) return it->second;
    return std::nullopt;
  });
  std::ostringstream out;
  validateFiles(paths, out);
  AssetFiles::setReader(nullptr);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);)
    if (l.find("SettingPopup.") != std::string::npos) lines.push_back(l);
  return lines;
}

std::string cameraWith(const std::string& popupFields, const std::string& buttonCalls = "") {
  std::string buttons;
  if (!buttonCalls.empty())
    buttons = R"(, {"name": "Gear", "components": [{"type": "UiButton", "onClick": [)" + buttonCalls + "]}]}";
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
      {"type": "SettingPopup")" + popupFields + R"(}]},
    {"name": "Cover", "components": [{"type": "UiImage"}, {"type": "AnimPlayer"}]},
    {"name": "Panel"})" + buttons + "]}";
}

std::string call(const std::string& operation) {
  return R"({"target": "/Main Camera", "component": "SettingPopup", "operation": ")" + operation + R"("})";
}

TEST(MenuChecks, TheCoverAndThePopupAreRequiredWhereTheSceneUsesThem) {
  const std::string at = "assets/scenes/room.json: /Main Camera: SettingPopup.";
  // The menu shows no cover; a room (here one outside the build list) opens behind it.
  EXPECT_EQ(settingProblems({{"scenes/menu.json", cameraWith("")}}), std::vector<std::string>{});
  EXPECT_EQ(settingProblems({{"scenes/room.json", cameraWith("")}}),
            std::vector<std::string>{at + "filler: is required in a scene that opens behind the cover (every scene but "
                                          "the menu and the loading scene) and empty: give it an object path: without "
                                          "it the cover never lifts and the room takes no touch"});
  const std::string withCover = R"(, "filler": "/Cover")";
  EXPECT_EQ(settingProblems({{"scenes/room.json", cameraWith(withCover)}}), std::vector<std::string>{});
  // A gear that opens the popup needs the popup; a toggle needs the button whose look it sets.
  EXPECT_EQ(settingProblems({{"scenes/room.json", cameraWith(withCover, call("settingPanelOpen") + ", " + call("MusicBtn"))}}),
            (std::vector<std::string>{
                at + "SettingPanelPopup: is required where a button calls settingPanelOpen and empty: give it an "
                     "object path: the gear would open nothing and stop with a set-up error",
                at + "MusicButton: is required where a button calls MusicBtn and empty: give it an object path: its "
                     "look shows whether music is on"}));
  EXPECT_EQ(settingProblems({{"scenes/room.json",
                              cameraWith(withCover + R"(, "SettingPanelPopup": "/Panel", "MusicButton": "/Gear")",
                                         call("settingPanelOpen") + ", " + call("MusicBtn"))}}),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace playrooms
