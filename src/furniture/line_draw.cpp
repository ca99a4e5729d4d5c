/*
 * Pins position 0 in start and rewrites position 1 every update.
 */
#include "furniture/line_draw.h"

#include "platform/anim/line_view.h"

namespace playrooms {

void LineDraw::start() { line->setPosition(0, StartingPoint->position()); }

void LineDraw::update() { line->setPosition(1, EndingPoint->position()); }

}  // namespace playrooms
