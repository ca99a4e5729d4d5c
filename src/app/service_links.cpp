#include "app/service_links.h"

#include <memory>

#include "ads/mob_ads_network.h"
#include "menus/ads_link.h"
#include "menus/rating_link.h"
#include "platform/core/log.h"
#include "platform/rating/rating_prompt.h"

namespace playrooms {

namespace {

// The world owns its links (through its game state), so the reference never outlives it.
class AdManagerLink : public AdsLink {
 public:
  explicit AdManagerLink(World& world) : world_(world) {}
  void InitializeAds() override {
    if (MobAdsNetwork* manager = MobAdsNetwork::Instance(world_)) manager->InitializeAds();
    else Log::debug("Ads: no ad manager in this run; nothing to start");
  }
  bool isInterstitialLoaded() override { return MobAdsNetwork::InterstitialLoaded(world_); }
  void ShowInterstitial() override {
    if (MobAdsNetwork* manager = MobAdsNetwork::Instance(world_)) manager->ShowInterstitial();
  }

 private:
  World& world_;
};

class RatingPromptLink : public RatingLink {
 public:
  explicit RatingPromptLink(World& world) : world_(world) {}
  void ShowPromptIfReady() override { RatingPrompt::of(world_).ShowIfConditionsMet(); }
  void CountCustomEvent() override { RatingPrompt::of(world_).CountCustomEvent(); }

 private:
  World& world_;
};

}  // namespace

void joinServiceLinks() {
  AdsLink::setMaker([](World& world) { return std::make_shared<AdManagerLink>(world); });
  RatingLink::setMaker([](World& world) { return std::make_shared<RatingPromptLink>(world); });
}

}  // namespace playrooms
