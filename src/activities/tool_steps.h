// ToolSteps: a chain of 0.5 s local moves of a garden tool, each started when the one before
// completes, with an action at the start of each move and one after the last. The shovel's
// digs are tables of these steps.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace playrooms {

class Component;
class Node;
class TweenRunner;

struct ToolStep {
  Vec3 target;                   // local position of the tool at the end of the move
  std::function<void()> onStart;  // run as the move starts; may be empty
};

// Runs `steps` on `tool` one after the other, then `onEnd`. The actions run only while `owner`
// lives; a tool destroyed mid-chain ends it silently.
void runToolSteps(TweenRunner& runner, const Component& owner, Node& tool, std::vector<ToolStep> steps,
                  std::function<void()> onEnd);

}  // namespace playrooms
