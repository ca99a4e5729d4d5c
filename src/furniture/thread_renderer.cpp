/*
 * Copies the current positions of the thread's points into the LineView every frame; the point
 * count is fixed at start, so points added later are not drawn.
 */
#include "furniture/thread_renderer.h"

#include "platform/anim/line_view.h"
#include "platform/core/scene_object.h"

namespace playrooms {

void ThreadRenderer::start() {
  myThreadRenderer = Ref<LineView>(object().getComponent<LineView>());
  length = static_cast<int>(arrayOfThreadPoints.size());
  myThreadRenderer->setPositionCount(length);
}

void ThreadRenderer::update() {
  LineView& line = *myThreadRenderer;
  for (int i = 0; i < length; ++i)
    line.setPosition(i, checkedAt(arrayOfThreadPoints, i, "arrayOfThreadPoints")->position());
}

}  // namespace playrooms
