// CcdSolver: cyclic-coordinate-descent IK for a 2D hinge chain. Each late update it turns the
// bones about z, tip first, so that the effector reaches toward the target; it runs after the
// animation has posed the chain and after tweens have moved the target.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace playrooms {

class Node;

class CcdSolver : public Component {
 public:
  std::vector<Ref<Node>> bones;  // root to tip
  Ref<Node> effector;            // the chain's tip (as a rule a child of the last bone)
  Ref<Node> target;
  int iterations = 10;
  float tolerance = 0.01f;  // world units between effector and target that count as reached
  // Optional [min, max] degrees of each bone's local z angle, in the bones' order; a bone
  // without an entry, or with min >= max, turns freely.
  std::vector<Vec2> angleLimits;

  // Runs the solver once; returns the distance left between effector and target. Empty
  // effector or target references are a set-up error.
  float solve();
  void lateUpdate() override { solve(); }
};

}  // namespace playrooms
