/*
 * Gives each world one RatingLink, made on first use and kept in its GameState.
 */
#include "menus/rating_link.h"

#include "platform/core/game_state.h"
#include "platform/core/log.h"

namespace playrooms {

namespace {
struct Installed {
  std::shared_ptr<RatingLink> link;
};
RatingLink::Maker& maker() {
  static RatingLink::Maker m;
  return m;
}
}  // namespace

void RatingLink::ShowPromptIfReady() { Log::debug("Rating: nothing to ask, no rating prompt is linked"); }
void RatingLink::CountCustomEvent() { Log::debug("Rating: nothing counted, no rating prompt is linked"); }

RatingLink& RatingLink::of(World& world) {
  Installed& s = GameState::of<Installed>(world);
  // An installed link wins, then the maker's, then the default. The choice is kept, so a maker set
  // later changes nothing for this world unless its link is cleared.
  if (!s.link && maker()) s.link = maker()(world);
  if (!s.link) s.link = std::make_shared<RatingLink>();
  return *s.link;
}

void RatingLink::setMaker(Maker m) { maker() = std::move(m); }

void RatingLink::install(World& world, std::shared_ptr<RatingLink> link) {
  GameState::of<Installed>(world).link = std::move(link);
}

}  // namespace playrooms
