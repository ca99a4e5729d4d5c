#include "app/register_all.h"

#include "platform/core/core_types.h"
#include "platform/core/type_registry.h"

// Each module's register function, when the module is in this build.
#if defined(PLAYROOMS_HAS_PHYSICS) && __has_include("platform/physics/physics_types.h")
#include "platform/physics/physics_types.h"
#define PLAYROOMS_REGISTER_PHYSICS 1
#endif

namespace playrooms {

void registerAllTypes(TypeRegistry& r) {
  // Registering twice would add every field twice.
  static TypeRegistry* done = nullptr;
  if (done == &r) return;
  done = &r;
  registerCoreTypes(r);
#ifdef PLAYROOMS_REGISTER_PHYSICS
  registerPhysicsTypes(r);
#endif
}

}  // namespace playrooms
