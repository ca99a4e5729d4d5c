// Says when a scripted press reaches nothing of the scene, and why: a UI object that takes touches
// without being a button lies under it (a room's opening cover), or a game block holds (see
// PressBlocks). Each block is logged once, at the first press it refuses; it is logged again only
// after it has ended and come back. A script whose presses fall into the first 1.5 s of a room
// thus learns that the cover took them instead of seeing nothing happen.
#pragma once

#include <map>
#include <string>

#include "platform/core/math.h"

namespace playrooms {

class World;
struct InputEvent;

class PressRefusals {
 public:
  // A press fed at `screen` (pixels) for the script line of `event`, before its frame runs.
  void press(World& world, const InputEvent& event, Vec2 screen);
  // After each frame: forgets the blocks that have ended.
  void frame(World& world);

 private:
  struct Block {
    Vec2 point;  // for a UI block: where it was found covering the press
  };
  // (key, why) of every block refusing a press at `screen` now.
  std::map<std::string, std::string> blocksAt(World& world, Vec2 screen) const;
  std::map<std::string, Block> open_;
};

}  // namespace playrooms
