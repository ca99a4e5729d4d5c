// LineDraw: a straight line from a fixed start, taken once at start, to an end that it follows
// every frame (a washing line to a moving peg, a lead to a toy).
#pragma once

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace playrooms {

class LineView;

class LineDraw : public Behaviour {
 public:
  Ref<LineView> line;  // with two positions
  Ref<Node> StartingPoint;
  Ref<Node> EndingPoint;

  void start() override;
  void update() override;
};

}  // namespace playrooms
