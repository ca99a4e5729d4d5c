/*
 * Collects the floor's boxes from a scene's objects once, so that floorBelow can then test many
 * points against the same list. groundWithoutCollider picks out the tagged objects that give
 * floorBoxes nothing to measure.
 */
#include "items/floor_boxes.h"

#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace playrooms {

namespace {

Box boxAtStart(const Collider& c) {
  // A fitted box on an object without a SpriteView falls back to its current bounds.
  if (auto* box = dynamic_cast<const BoxCollider*>(&c); box && box->fitsSpriteAtAwake())
    if (const SpriteView* sprite = c.object().getComponent<SpriteView>()) return sprite->worldBounds();
  return c.bounds();
}

}  // namespace

std::vector<Box> floorBoxes(const World& world) {
  std::vector<Box> out;
  for (SceneObject* o : world.allObjects())
    if (o->tag == "Ground")
      for (Collider* c : o->getComponents<Collider>())
        if (!c->isDestroyed()) out.push_back(boxAtStart(*c));
  return out;
}

std::vector<const SceneObject*> groundWithoutCollider(const World& world) {
  std::vector<const SceneObject*> out;
  for (SceneObject* o : world.allObjects())
    if (o->tag == "Ground" && o->getComponents<Collider>().empty()) out.push_back(o);
  return out;
}

bool floorBelow(const std::vector<Box>& floors, Vec3 point) {
  // Compares with the box's bottom, so a point sunk inside counts: for x -5 to 5 and y -3 to -1,
  // (2, -2) finds floor and (2, -4) does not.
  for (const Box& b : floors)
    if (point.x >= b.min().x && point.x <= b.max().x && b.min().y <= point.y) return true;
  return false;
}

}  // namespace playrooms
