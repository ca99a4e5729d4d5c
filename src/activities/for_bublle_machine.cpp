/*
 * Compares the touching object's tag with four names and sets the emitter's start colour on a
 * match; any other tag leaves the colour as it was.
 */
#include "activities/for_bublle_machine.h"

#include "platform/anim/particle_emitter.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace playrooms {

void ForBublleMachine::onTriggerEnter(Collider& other) {
  const std::string& tag = other.object().tag;
  if (tag == "Blue") myBubbles->startColor = BlueColor;
  if (tag == "Red") myBubbles->startColor = RedColor;
  if (tag == "Purple") myBubbles->startColor = PurpleColor;
  if (tag == "Green") myBubbles->startColor = GreenColor;
}

}  // namespace playrooms
