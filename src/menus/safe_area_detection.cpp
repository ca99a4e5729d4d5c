/*
 * Compares the screen's safe area with the last one seen on each update and raises the world's
 * shared event when they differ.
 */
#include "menus/safe_area_detection.h"

#include "platform/core/game_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace playrooms {

Event<ScreenRect>& SafeAreaDetection::OnSafeAreaChanged(World& world) {
  return GameState::of<Shared>(world).OnSafeAreaChanged;
}

// The starting area raises no event, so listeners must read it themselves.
void SafeAreaDetection::awake() { _safeArea = safeAreaRect(object().world().screen()); }

void SafeAreaDetection::update() {
  World& w = object().world();
  const ScreenRect now = safeAreaRect(w.screen());
  if (now == _safeArea) return;
  _safeArea = now;
  OnSafeAreaChanged(w).raise(now);
}

}  // namespace playrooms
