// RatingPrompt: the rate-this-app prompt stand-in. The game makes two calls on it: ask it to
// show itself (it shows only when its own conditions are met) and count one custom event. On a
// phone the store's in-app review takes its place behind the same two calls.
//
// Conditions, kept in the preference store so that they hold across runs and are the same for
// the same history: never once the player has rated; at most kMaxShows times in all; the first
// time once kEventsBeforeFirst custom events have been counted, then again only after
// kEventsBetween more.
//
// The prompt is a card over the whole screen (a UI canvas above every other) with a big star
// button (rate) and a close button (not now). Rating stays inside the game: nothing is opened.
// While it shows, the showing hook is told (the game sets its ForUI flag from it); a scene load
// that replaces the prompt tells nothing, since the new scene sets its own flags.
//
// Every call is recorded in ServiceCalls under "rating".
#pragma once

#include <functional>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace playrooms {

class SceneObject;

class RatingPrompt : public WorldSystem {
 public:
  static constexpr int kEventsBeforeFirst = 2;
  static constexpr int kEventsBetween = 3;
  static constexpr int kMaxShows = 3;
  // The preference keys of its counters.
  static constexpr const char* kEventsKey = "RatingPromptEvents";
  static constexpr const char* kShowsKey = "RatingPromptShows";
  static constexpr const char* kLastShowKey = "RatingPromptLastShowEvents";
  static constexpr const char* kRatedKey = "RatingPromptRated";

  explicit RatingPrompt(World& world) : world_(world) {}
  static RatingPrompt& of(World& world) { return world.system<RatingPrompt>(); }

  // Shows the prompt when the conditions are met and it is not already up; true when it did.
  bool ShowIfConditionsMet();
  // The same in two steps, for a game that asks a grown-up first: takeTurnIfConditionsMet() counts
  // this turn as one of the prompt's showings when the conditions are met (so an unanswered turn
  // is not asked again at once) and says whether it did; showNow() then puts the prompt up.
  bool takeTurnIfConditionsMet();
  void showNow();
  void CountCustomEvent();

  bool showing() const { return static_cast<bool>(panel_); }
  // What the panel's buttons do: close, remembering a rating for good.
  void close(bool rated);

  // Told true when the prompt shows and false when the player closes it; the same for every world.
  static void setShowingHook(std::function<void(World&, bool)> hook);

 private:
  bool conditionsMet() const;
  SceneObject& buildPanel();

  World& world_;
  Ref<SceneObject> panel_;
};

}  // namespace playrooms
