// How long each move of a drop takes, in seconds of game time: one table for every kind of
// item (props, characters, clothes, threaded items), so that a drop feels the same whatever is
// let go.
#pragma once

namespace playrooms::DropTimes {

// From the finger lifting to the drop: lets a lifted finger settle first.
inline constexpr float kReleaseWait = 0.05f;
// Onto the free point of an area.
inline constexpr float kOntoPoint = 0.25f;
// Lowered onto an area without points that lies below the item.
inline constexpr float kLowerOntoArea = 0.5f;
// Down to the floor strip below the item.
inline constexpr float kFallToGround = 0.5f;
// Shrinking away into an area that sends what it takes back home.
inline constexpr float kVanish = 0.25f;
// A garment growing back at home after vanishing.
inline constexpr float kGrowBack = 1.0f;
// A threaded item gliding back along its thread.
inline constexpr float kAlongThread = 0.25f;

}  // namespace playrooms::DropTimes
