/*
 * Bends a bone chain toward a target by turning one bone at a time, from the last to the first,
 * until the tip is within tolerance or the passes run out. The tip's position is read afresh for
 * each bone, so every turn builds on the ones before it.
 */
#include "platform/anim/ccd_solver.h"

#include <cmath>

#include "platform/core/node.h"

namespace playrooms {

namespace {
// Signed angle in (-180, 180].
float wrap180(float deg) {
  // fmod keeps the sign of its input, hence the added turn: 190 gives 10 and then -170, while -180
  // gives 0, becomes 360 and ends as 180.
  float r = std::fmod(deg + 180.0f, 360.0f);
  if (r <= 0) r += 360.0f;
  return r - 180.0f;
}
}  // namespace

float CcdSolver::solve() {
  Node& tip = effector.checked();
  Node& goal = target.checked();
  const Vec2 t = goal.position().xy();
  float distance = (tip.position().xy() - t).length();
  for (int iteration = 0; iteration < iterations && distance > tolerance; ++iteration) {
    for (size_t i = bones.size(); i-- > 0;) {
      Node* bone = bones[i].get();
      // Turning the tip about itself would not move it, so it is skipped if listed as a bone.
      if (!bone || bone == &tip) continue;
      Vec2 pivot = bone->position().xy();
      Vec2 toTip = tip.position().xy() - pivot;
      Vec2 toGoal = t - pivot;
      // With the tip or the goal on the pivot there is no direction to take an angle from.
      if (toTip.length() < 1e-6f || toGoal.length() < 1e-6f) continue;
      float turn = (std::atan2(toGoal.y, toGoal.x) - std::atan2(toTip.y, toTip.x)) * kRadToDeg;
      // Multiplying from the left turns the bone about the world z axis, whatever its present
      // rotation.
      bone->setRotation(Quat::axisAngle({0, 0, 1}, wrap180(turn)) * bone->rotation());
      // Limits apply to the local angle, so they are enforced after the world turn and before the
      // distance is measured again.
      if (i < angleLimits.size() && angleLimits[i].x < angleLimits[i].y) {
        Vec3 e = bone->localEulerAngles();
        float z = clampf(wrap180(e.z), angleLimits[i].x, angleLimits[i].y);
        bone->setLocalEulerAngles({e.x, e.y, z});
      }
      distance = (tip.position().xy() - t).length();
      if (distance <= tolerance) break;
    }
  }
  return distance;
}

}  // namespace playrooms
