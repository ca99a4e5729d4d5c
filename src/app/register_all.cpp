#include "app/register_all.h"

#include "app/service_links.h"

#include "activities/activities_types.h"
#include "ads/ads_types.h"
#include "characters/characters_types.h"
#include "furniture/furniture_types.h"
#include "input/game_manager.h"
#include "input/input_types.h"
#include "items/items_types.h"
#include "menus/menus_types.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/core_types.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_types.h"
#include "platform/rating/rating_prompt.h"
#include "platform/ui/ui_types.h"

namespace playrooms {

void registerAllTypes(TypeRegistry& r) {
  // Registering twice would list every field twice.
  static TypeRegistry* done = nullptr;
  if (done == &r) return;
  done = &r;
  registerCoreTypes(r);
  registerPhysicsTypes(r);
  registerAudioTypes(r);
  registerAnimTypes(r);
  registerUiTypes(r);
  registerInputTypes(r);
  registerItemTypes(r);
  registerCharacterTypes(r);
  registerFurnitureTypes(r);
  registerActivityTypes(r);
  registerMenuTypes(r);
  registerAdsTypes(r);
  // The rating prompt covers the game while it shows, as a full-screen UI does.
  RatingPrompt::setShowingHook([](World& world, bool shown) { GameManager::Instance(world).ForUI = shown; });
  // The menus' calls reach the ad manager and the rating prompt.
  joinServiceLinks();
}

}  // namespace playrooms
