/*
 * Decides from counters in the preference store when the rating prompt may appear, and puts it up
 * and takes it down. Counted events feed the conditions; a granted turn is written to the counters
 * before the panel is built, and closing may store the rating that ends all later turns.
 */
#include "platform/rating/rating_prompt.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/device/service_calls.h"
#include "platform/prefs/prefs.h"

namespace playrooms {

namespace {
std::function<void(World&, bool)>& showingHook() {
  static std::function<void(World&, bool)> hook;
  return hook;
}
}  // namespace

void RatingPrompt::setShowingHook(std::function<void(World&, bool)> hook) { showingHook() = std::move(hook); }

bool RatingPrompt::conditionsMet() const {
  const Prefs& p = Prefs::global();
  if (p.getInt(kRatedKey) != 0) return false;
  const int shows = p.getInt(kShowsKey), events = p.getInt(kEventsKey);
  if (shows >= kMaxShows) return false;
  if (shows == 0) return events >= kEventsBeforeFirst;
  // The gap runs from the count stored at the last turn: a first turn at 2 events allows the next
  // at 5.
  return events - p.getInt(kLastShowKey) >= kEventsBetween;
}

bool RatingPrompt::ShowIfConditionsMet() {
  if (!takeTurnIfConditionsMet()) return false;
  showNow();
  return true;
}

bool RatingPrompt::takeTurnIfConditionsMet() {
  const bool turn = !showing() && conditionsMet();
  // Recorded before the early return, so refused requests are logged too.
  ServiceCalls::record("rating", "request", {{"shown", turn}});
  if (!turn) return false;
  Prefs& p = Prefs::global();
  p.setInt(kShowsKey, p.getInt(kShowsKey) + 1);
  p.setInt(kLastShowKey, p.getInt(kEventsKey));
  return true;
}

void RatingPrompt::showNow() {
  // Only a panel already up stops this; the conditions are not checked again, since the turn has
  // already been counted.
  if (showing()) return;
  panel_ = Ref<SceneObject>(&buildPanel());
  ServiceCalls::record("rating", "shown");
  Log::debug("Rating: the prompt is shown");
  if (auto& hook = showingHook()) hook(world_, true);
}

void RatingPrompt::CountCustomEvent() {
  Prefs& p = Prefs::global();
  p.setInt(kEventsKey, p.getInt(kEventsKey) + 1);
  ServiceCalls::record("rating", "countEvent", {{"events", p.getInt(kEventsKey)}});
}

void RatingPrompt::close(bool rated) {
  if (!showing()) return;
  if (rated) Prefs::global().setInt(kRatedKey, 1);
  ServiceCalls::record("rating", "closed", {{"rated", rated}});
  world_.destroy(*panel_);
  // Cleared before the hook runs, so a hook that asks showing() gets false.
  panel_.reset();
  if (auto& hook = showingHook()) hook(world_, false);
}

}  // namespace playrooms
