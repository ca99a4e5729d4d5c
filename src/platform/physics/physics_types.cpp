/*
 * Describes the box and circle colliders to the type registry, binding most values through getter
 * and setter pairs and autoFit as a plain member.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace playrooms {

void registerPhysicsTypes(TypeRegistry& r) {
  // One trigger in a pair is enough for contacts, since stepTriggers skips a pair only when
  // neither side has isTrigger set. The name given to positive repeats the property's own string,
  // so the two must change together.
  r.add<BoxCollider>("BoxCollider")
      .describe("A box touches and queries find; without a size it fits its object's sprite.")
      .property<Vec2>("size", &BoxCollider::size, &BoxCollider::setSize,
                      "Width and height before the object's scale; leave it out to fit the sprite.")
      .property<Vec2>("offset", &BoxCollider::offset, &BoxCollider::setOffset,
                    "Centre of the box from the object's position, before its scale.")
      .property<bool>("isTrigger", &BoxCollider::isTrigger, &BoxCollider::setIsTrigger,
                      "Reports enter, stay and exit contacts with other colliders instead of only being found.")
      .field("autoFit", &BoxCollider::autoFit, "Fits the box to the sprite when the object wakes, even with a size given.")
      .positive("size");
  // A circle stays round under uneven scale because a single factor applies: radius 0.5 under
  // scale (2, 3) becomes 1.5 in the world.
  r.add<CircleCollider>("CircleCollider")
      .describe("A circle touches and queries find.")
      .property<float>("radius", &CircleCollider::radius, &CircleCollider::setRadius,
                       "Radius before the object's scale (the larger of its x and y scale applies).")
      .property<Vec2>("offset", &CircleCollider::offset, &CircleCollider::setOffset,
                      "Centre of the circle from the object's position, before its scale.")
      .property<bool>("isTrigger", &CircleCollider::isTrigger, &CircleCollider::setIsTrigger,
                      "Reports enter, stay and exit contacts with other colliders instead of only being found.")
      .positive("radius");
}

}  // namespace playrooms
