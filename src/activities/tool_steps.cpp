/*
 * Turns a list of steps into a chain of tweens: runFrom() starts one move, and that move's
 * completion callback calls it again with the next index. The callbacks share one Chain, which
 * keeps the steps alive after runToolSteps() returns.
 */
#include "activities/tool_steps.h"

#include "platform/core/node.h"
#include "platform/motion/tween.h"

namespace playrooms {

namespace {
constexpr float kStepSeconds = 0.5f;

struct Chain {
  TweenRunner* runner;
  const Component* owner;
  Node* tool;
  std::vector<ToolStep> steps;
  std::function<void()> onEnd;
};

void runFrom(const std::shared_ptr<Chain>& chain, size_t index) {
  // For an empty list this holds at index 0, so onEnd runs at once, inside the runToolSteps()
  // call.
  if (index == chain->steps.size()) {
    if (chain->onEnd) chain->onEnd();
    return;
  }
  const ToolStep& step = chain->steps[index];
  Tween t = chain->runner->moveLocal(*chain->tool, step.target, kStepSeconds).owner(chain->owner);
  if (step.onStart) t.onStart(step.onStart);
  t.onComplete([chain, index] { runFrom(chain, index + 1); });
}
}  // namespace

void runToolSteps(TweenRunner& runner, const Component& owner, Node& tool, std::vector<ToolStep> steps,
                  std::function<void()> onEnd) {
  runFrom(std::make_shared<Chain>(Chain{&runner, &owner, &tool, std::move(steps), std::move(onEnd)}), 0);
}

}  // namespace playrooms
