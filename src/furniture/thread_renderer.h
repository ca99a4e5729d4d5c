// ThreadRenderer: draws a thread as a polyline through its points, every frame, on the LineView
// of its own object. A threaded item makes its own copy of one from a template.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace playrooms {

class LineView;

class ThreadRenderer : public Behaviour {
 public:
  std::vector<Ref<Node>> arrayOfThreadPoints;  // first to last
  Ref<LineView> myThreadRenderer;
  int length = 0;  // number of points, taken at start

  void start() override;
  void update() override;
};

}  // namespace playrooms
