#include "app/register_all.h"

#include "platform/core/core_types.h"
#include "platform/core/type_registry.h"

// Each module's register function, when the module is in this build. A new module adds its
// include and its call here, guarded the same way.
#if defined(PLAYROOMS_HAS_PHYSICS) && __has_include("platform/physics/physics_types.h")
#include "platform/physics/physics_types.h"
#define PLAYROOMS_REGISTER_PHYSICS 1
#endif
#if defined(PLAYROOMS_HAS_AUDIO) && __has_include("platform/audio/audio_types.h")
#include "platform/audio/audio_types.h"
#define PLAYROOMS_REGISTER_AUDIO 1
#endif
#if defined(PLAYROOMS_HAS_ANIM) && __has_include("platform/anim/anim_types.h")
#include "platform/anim/anim_types.h"
#define PLAYROOMS_REGISTER_ANIM 1
#endif
#if defined(PLAYROOMS_HAS_UI) && __has_include("platform/ui/ui_types.h")
#include "platform/ui/ui_types.h"
#define PLAYROOMS_REGISTER_UI 1
#endif
#if defined(PLAYROOMS_HAS_INPUT) && __has_include("input/input_types.h")
#include "input/input_types.h"
#define PLAYROOMS_REGISTER_INPUT 1
#endif
#if defined(PLAYROOMS_HAS_ITEMS) && __has_include("items/items_types.h")
#include "items/items_types.h"
#define PLAYROOMS_REGISTER_ITEMS 1
#endif

namespace playrooms {

void registerAllTypes(TypeRegistry& r) {
  // Registering twice would list every field twice.
  static TypeRegistry* done = nullptr;
  if (done == &r) return;
  done = &r;
  registerCoreTypes(r);
#ifdef PLAYROOMS_REGISTER_PHYSICS
  registerPhysicsTypes(r);
#endif
#ifdef PLAYROOMS_REGISTER_AUDIO
  registerAudioTypes(r);
#endif
#ifdef PLAYROOMS_REGISTER_ANIM
  registerAnimTypes(r);
#endif
#ifdef PLAYROOMS_REGISTER_UI
  registerUiTypes(r);
#endif
#ifdef PLAYROOMS_REGISTER_INPUT
  registerInputTypes(r);
#endif
#ifdef PLAYROOMS_REGISTER_ITEMS
  registerItemTypes(r);
#endif
}

}  // namespace playrooms
