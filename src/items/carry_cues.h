// CarryCues: what a child sees of a carry, drawn for the item mover (item_mover.h) when its room
// asks for it:
// - the lift: a soft shadow under each carried item, fading once it is let go;
// - the target: a glow on the free spot (or an outline on the area, or on the character a
//   garment dresses) that would take the item if it were let go now, and for an item carried by
//   taps a glow on every spot it can go to; over nothing, nothing shows. A small sound plays the
//   first time each target lights in a carry, never as a loop.
// The cues are plain scene objects under one root, "CarryCues", made when first needed: they
// take no touch and no part in drops, and go with the room.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sprite.h"

namespace playrooms {

class Interactable;
class ItemMover;
class SceneObject;
class SpriteView;
class World;

class CarryCues {
 public:
  // Once a frame, after the item mover has moved what it carries.
  void update(ItemMover& mover);
  // Every cue goes (the item mover was switched off).
  void clear();

 private:
  struct Shadow {
    Ref<Interactable> item;
    Ref<SpriteView> view;
    float strength = 1;  // 1 while carried, down to 0 once let go
  };
  // A glow or an outline, kept for the next frame's targets.
  struct Cue {
    Ref<SceneObject> object;
    Ref<SpriteView> view;
  };
  // A place to glow: a point (a spot) or a box (an area, a character).
  struct Target {
    const void* key = nullptr;  // the point's node or the collider: the same target from frame to frame
    bool box = false;
    Vec3 at;
    Vec2 size;
  };
  SceneObject& root(World& world);
  void updateShadows(ItemMover& mover, float dt);
  void updateGlows(ItemMover& mover);
  void targetsOf(ItemMover& mover, Interactable& item, bool everyPlace, std::vector<Target>& out) const;
  Cue& pooled(World& world, std::vector<Cue>& pool, size_t i, const char* name, const Sprite& look);
  void loadSprites();

  Ref<SceneObject> root_;
  std::vector<Shadow> shadows_;
  std::vector<Cue> glows_;
  std::vector<Cue> outlines_;
  Sprite shadowSprite_, glowSprite_, outlineSprite_;
  // The targets lit so far in each hold's carry, for the sound.
  std::map<uint64_t, std::set<const void*>> lit_;
};

}  // namespace playrooms
