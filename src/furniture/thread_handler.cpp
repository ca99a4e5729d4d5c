/*
 * A press finds every object tagged Thread and moves its LineView to the drag layer, stopping with
 * a set-up error at one that has none.
 */
#include "furniture/thread_handler.h"

#include "platform/anim/line_view.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

void ThreadHandler::onPointerDown() {
  for (SceneObject* thread : object().world().findAllWithTag("Thread")) {
    LineView* line = thread->getComponent<LineView>();
    if (!line) throw SetupError(thread->path() + " is tagged Thread but has no LineView");
    line->sortingLayerName = "Drag_Layer";
  }
}

}  // namespace playrooms
