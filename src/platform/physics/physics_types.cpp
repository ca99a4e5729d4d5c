#include "platform/physics/physics_types.h"

#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace playrooms {

void registerPhysicsTypes(TypeRegistry& r) {
  r.add<BoxCollider>("BoxCollider")
      .property<Vec2>("size", &BoxCollider::size, &BoxCollider::setSize)
      .property<Vec2>("offset", &BoxCollider::offset, &BoxCollider::setOffset)
      .property<bool>("isTrigger", &BoxCollider::isTrigger, &BoxCollider::setIsTrigger)
      .field("autoFit", &BoxCollider::autoFit);
  r.add<CircleCollider>("CircleCollider")
      .property<float>("radius", &CircleCollider::radius, &CircleCollider::setRadius)
      .property<Vec2>("offset", &CircleCollider::offset, &CircleCollider::setOffset)
      .property<bool>("isTrigger", &CircleCollider::isTrigger, &CircleCollider::setIsTrigger);
}

}  // namespace playrooms
