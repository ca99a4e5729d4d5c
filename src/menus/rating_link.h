// RatingLink: the two calls the settings make to the rate-this-app prompt. The prompt installs
// its own link for the world; the default one only logs, and never shows anything.
#pragma once

#include <functional>
#include <memory>

namespace playrooms {

class World;

class RatingLink {
 public:
  virtual ~RatingLink() = default;
  // Shows the prompt only when the prompt's own conditions are met; while shown it sets
  // GameManager.ForUI.
  virtual void ShowPromptIfReady();
  // One more custom event for the prompt's conditions.
  virtual void CountCustomEvent();

  static RatingLink& of(World& world);
  static void install(World& world, std::shared_ptr<RatingLink> link);
  // Makes the link of every world that has none installed (the app joins the real service
  // here); without a maker the logging default serves.
  using Maker = std::function<std::shared_ptr<RatingLink>(World&)>;
  static void setMaker(Maker maker);
};

}  // namespace playrooms
