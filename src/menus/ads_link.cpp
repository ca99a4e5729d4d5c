/*
 * Picks the ads link for a world: the installed one, else one from the process-wide maker, else
 * the logging default, and keeps the choice for later calls.
 */
#include "menus/ads_link.h"

#include "platform/core/game_state.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {
struct Installed {
  std::shared_ptr<AdsLink> link;
};
AdsLink::Maker& maker() {
  static AdsLink::Maker m;
  return m;
}
}  // namespace

void AdsLink::InitializeAds() { Log::debug("Ads: nothing to start, no ad manager is linked"); }
bool AdsLink::isInterstitialLoaded() { return false; }
void AdsLink::ShowInterstitial() { Log::debug("Ads: no full-screen ad to show, no ad manager is linked"); }

AdsLink& AdsLink::of(World& world) {
  Installed& s = GameState::of<Installed>(world);
  // Runs only while the world holds no link, so a maker set later does not replace it.
  if (!s.link && maker()) s.link = maker()(world);
  if (!s.link) s.link = std::make_shared<AdsLink>();
  return *s.link;
}

void AdsLink::setMaker(Maker m) { maker() = std::move(m); }

void AdsLink::install(World& world, std::shared_ptr<AdsLink> link) { GameState::of<Installed>(world).link = std::move(link); }

}  // namespace playrooms
