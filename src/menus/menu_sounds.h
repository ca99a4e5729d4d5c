// The two clicks of the menus, played once on the scene's shared effect channel. A scene
// without a sound player stays silent: a missing click never stops a menu action.
#pragma once

namespace playrooms {

class World;

void playButtonClick(World& world);
void playSelectClick(World& world);

}  // namespace playrooms
