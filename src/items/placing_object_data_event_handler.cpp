#include "items/placing_object_data_event_handler.h"

#include "platform/anim/anim_player.h"
#include "platform/core/scene_object.h"

namespace playrooms {

void PlacingObjectDataEventHandler::update() {
  Node& spot = node().child(0);
  // The player is looked up only on the frames that play it: most frames play nothing.
  auto player = [&] {
    AnimPlayer* p = character->getComponent<AnimPlayer>();
    if (!p) throw SetupError("character has no AnimPlayer");
    return p;
  };
  if (spot.childCount() == 0) {
    if (!check) {
      check = true;
      player()->play("Ideal Position");
    }
    return;
  }
  const std::string& name = spot.child(0).object().name;
  std::string state;
  if (name == "Guitar") state = "PlayGuitar";
  else if (name == "Baja") state = "PlayBaja";
  else return;
  player()->play(state);
  check = false;
}

}  // namespace playrooms
