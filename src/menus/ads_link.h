// AdsLink: what the menus and the loading screen ask of the ad manager. The ad manager installs
// its own link for the world; until it does, the default link only logs each call and reports
// no interstitial loaded, so the menus run the same with or without ads.
#pragma once

#include <functional>
#include <memory>

namespace playrooms {

class World;

class AdsLink {
 public:
  virtual ~AdsLink() = default;
  // Starts the ads service; the ad manager reads the stored consent itself.
  virtual void InitializeAds();
  // An interstitial has finished loading and can be shown now (false before start-up).
  virtual bool isInterstitialLoaded();
  virtual void ShowInterstitial();

  // The world's link: the installed one, else the logging default.
  static AdsLink& of(World& world);
  static void install(World& world, std::shared_ptr<AdsLink> link);
  // Makes the link of every world that has none installed (the app joins the real service
  // here); without a maker the logging default serves.
  using Maker = std::function<std::shared_ptr<AdsLink>(World&)>;
  static void setMaker(Maker maker);
};

}  // namespace playrooms
