// The menus ask the ad manager and the rating prompt through links of their own, so that neither
// module depends on the other; the app joins them here, for every world.
#pragma once

namespace playrooms {

// Makes every world's ads link reach its surviving MobAdsNetwork and its rating link the world's
// RatingPrompt. Called once, with the type registrations.
void joinServiceLinks();

}  // namespace playrooms
