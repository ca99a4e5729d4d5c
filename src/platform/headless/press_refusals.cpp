/*
 * Works out why a scripted press gets nowhere and logs each reason once while it lasts. press asks
 * blocksAt for the blocks at that point and adds the new ones to open_; frame, run after each
 * world frame, checks open_ again and erases what has ended, which lets a later press log it anew.
 */
#include "platform/headless/press_refusals.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/press_blocks.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/headless/input_script.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

namespace {
// Marks the keys of UI blocks; frame chooses how to recheck an entry by this prefix.
constexpr const char* kUiKey = "ui:";
}

std::map<std::string, std::string> PressRefusals::blocksAt(World& world, Vec2 screen) const {
  std::map<std::string, std::string> out;
  // A press on a button is the button's; one on any other raycast target is swallowed by it.
  if (UiSystem* ui = world.findSystem<UiSystem>()) {
    // Game blocks are not consulted either, so a press on a button is never reported.
    if (ui->buttonAt(screen)) return out;
    if (SceneObject* hit = ui->hitTest(screen))
      out[kUiKey + hit->path()] = "the UI object " + hit->path() + " lies over it and takes touches without being a button";
  }
  for (auto& [name, why] : PressBlocks::active(world)) out[name] = why;
  return out;
}

void PressRefusals::press(World& world, const InputEvent& event, Vec2 screen) {
  auto blocks = blocksAt(world, screen);
  std::string reasons;
  for (const auto& [key, why] : blocks) {
    if (open_.count(key)) continue;
    open_[key] = {screen};
    reasons += (reasons.empty() ? "" : "; and ") + why;
  }
  if (reasons.empty()) return;
  char head[160];
  std::snprintf(head, sizeof head, "Input line %d (%g s): the press at %g, %g reaches nothing: ", event.line,
                event.time, screen.x, screen.y);
  Log::info(head + reasons + " (later presses refused the same way are not logged while it lasts)");
}

void PressRefusals::frame(World& world) {
  if (open_.empty()) return;
  auto flags = PressBlocks::active(world);
  UiSystem* ui = world.findSystem<UiSystem>();
  for (auto it = open_.begin(); it != open_.end();) {
    bool still = false;
    if (it->first.rfind(kUiKey, 0) == 0) {
      SceneObject* hit = ui ? ui->hitTest(it->second.point) : nullptr;
      // The same object must still be on top at the recorded point; a button there now, or a hit
      // with another path, ends the block.
      still = hit && !ui->buttonAt(it->second.point) && kUiKey + hit->path() == it->first;
    } else {
      for (const auto& f : flags) still = still || f.first == it->first;
    }
    it = still ? std::next(it) : open_.erase(it);
  }
}

}  // namespace playrooms
