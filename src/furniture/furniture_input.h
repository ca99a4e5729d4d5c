// Small helpers that the furniture's touch handlers share.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace playrooms {

class Component;
class TouchClaim;
class World;

// The world point (x, y) under a screen position, through the scene's main camera; a set-up
// error when the scene has no camera.
Vec2 touchWorldPoint(World& world, Vec3 screenPosition);
// Whether a touch may start a piece of furniture: no full-screen UI and no item in the hand.
bool furnitureMayTakeTouch(World& world);
// Claims the finger of the touch that pressed `owner`: no panning while it lasts, and no new
// pick-ups either when `pickUps` (a door that opens on items must not have them snatched).
void claimPress(TouchClaim& claim, const Component& owner, bool pickUps);
// Plays a clip once on the shared effect channel; no clip plays nothing.
void playFurnitureEffect(World& world, const AudioClipRef& clip);

}  // namespace playrooms
