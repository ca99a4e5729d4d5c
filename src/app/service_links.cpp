#include "app/service_links.h"

#include <memory>

#include "ads/mob_ads_network.h"
#include "menus/ads_link.h"
#include "menus/parental_gate.h"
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
  // The prompt asks for a grown-up's opinion: its turn is the parental gate's question, and only
  // a grown-up who passes the gate sees the prompt.
  void ShowPromptIfReady() override {
    if (!RatingPrompt::of(world_).takeTurnIfConditionsMet()) return;
    World& world = world_;
    ParentalGate::ask(world, [&world] { RatingPrompt::of(world).showNow(); });
  }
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
