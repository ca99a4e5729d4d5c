/*
 * Stands in for an ads network with a queue of delayed actions. Loads, shows and closes change an
 * ad's state at once and queue the matching event through later(). The Pointer phase reads touches
 * and the back key, drops a destroyed ad, checks the reward, raises what is due, then sets the
 * strip reserved for the banner. The game owns the ads it creates and the service lists them
 * weakly; only onScreen_ holds a strong reference, and while set it claims input, hides the banner
 * and turns a second full-screen ad away.
 */
#include "platform/ads/simulated_ads_service.h"

#include <algorithm>

#include "platform/ads/ads_simulation.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/service_calls.h"
#include "platform/render/draw_sources.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

using json = nlohmann::json;

// ---- the ads ----------------------------------------------------------------------------------

struct SimulatedAdsService::Ad {
  enum class Kind { Banner, Interstitial, Rewarded };
  Ad(SimulatedAdsService& s, Kind k, std::string unit) : service(s), kind(k), unitId(std::move(unit)) {}
  virtual ~Ad() = default;
  // These hooks let the service raise an event knowing only the Ad; each class forwards to the
  // Event members of the interface it implements.
  virtual void raiseLoaded() = 0;
  virtual void raiseFailedToLoad(const std::string& message) = 0;
  virtual void raiseOpening() = 0;
  virtual void raiseClosed() = 0;
  // Empty by default because only the rewarded interface has these two events.
  virtual void raiseFailedToShow(const std::string&) {}
  virtual void raiseReward(const Reward&) {}

  const char* kindName() const {
    switch (kind) {
      case Kind::Banner: return "banner";
      case Kind::Interstitial: return "interstitial";
      case Kind::Rewarded: return "rewarded";
    }
    return "?";
  }
  // Adds the kind and unit to every record, so calls of several ads can be told apart; `detail`
  // must be a JSON object.
  void record(const char* call, json detail = json::object()) {
    detail["ad"] = kindName();
    detail["unit"] = unitId;
    ServiceCalls::record("ads", call, std::move(detail));
  }

  SimulatedAdsService& service;
  Kind kind;
  std::string unitId;
  bool loading = false;
  bool loaded = false;
  // Set by destroy() and never cleared. The object itself lives on until its last owner lets go,
  // so the service tests this flag before acting on an ad.
  bool destroyed = false;
  bool visible = false;  // a banner asked to show
  int loadSerial = 0;    // a newer load overrides the answer of an older one
};

namespace {

using Ad = SimulatedAdsService::Ad;

// What every simulated ad answers alike, whatever the interface it stands behind: its load goes
// to the service, and the service raises its events through it.
template <class Interface, class Self>
class SimAd : public Interface, public Ad, public std::enable_shared_from_this<Self> {
 public:
  SimAd(SimulatedAdsService& s, Kind k, std::string unit) : Ad(s, k, std::move(unit)) {}
  // shared_from_this needs an ad already owned by a shared_ptr, which is why the create calls use
  // make_shared.
  void loadAd(const AdRequest& request) override { service.load(this->shared_from_this(), request); }
  void raiseLoaded() override { this->OnAdLoaded.raise(); }
  void raiseFailedToLoad(const std::string& m) override { this->OnAdFailedToLoad.raise(m); }
  void raiseOpening() override { this->OnAdOpening.raise(); }
  void raiseClosed() override { this->OnAdClosed.raise(); }
};

// An interstitial or a rewarded ad: shown over the whole screen once loaded.
template <class Interface, class Self>
class SimFullScreenAd : public SimAd<Interface, Self> {
 public:
  using SimAd<Interface, Self>::SimAd;
  bool isLoaded() const override { return this->loaded && !this->destroyed; }
  void show() override { this->service.showFullScreen(this->shared_from_this()); }
  // Only marks the ad. If it is on screen, the next Pointer phase takes it down, with no closed
  // event.
  void destroy() override {
    this->record("destroy");
    this->destroyed = true;
  }
};

class SimBanner : public SimAd<BannerAd, SimBanner> {
 public:
  SimBanner(SimulatedAdsService& s, std::string unit) : SimAd(s, Kind::Banner, std::move(unit)) {}
  // This may come before the load has finished: `visible` only notes the wish, and bannerShown()
  // also asks for `loaded`, so the strip appears once the load succeeds.
  void show() override {
    record("showBanner");
    visible = !destroyed;
  }
  void hide() override {
    record("hideBanner");
    visible = false;
  }
  void destroy() override {
    record("destroy");
    destroyed = true;
    visible = false;
  }
};

class SimInterstitial : public SimFullScreenAd<InterstitialAd, SimInterstitial> {
 public:
  SimInterstitial(SimulatedAdsService& s, std::string unit) : SimFullScreenAd(s, Kind::Interstitial, std::move(unit)) {}
};

class SimRewarded : public SimFullScreenAd<RewardedAd, SimRewarded> {
 public:
  SimRewarded(SimulatedAdsService& s, std::string unit) : SimFullScreenAd(s, Kind::Rewarded, std::move(unit)) {}
  void raiseFailedToShow(const std::string& m) override { OnAdFailedToShow.raise(m); }
  void raiseReward(const Reward& r) override { OnUserEarnedReward.raise(r); }
};

// Raises `what` on the ad if it still exists and has not been destroyed.
std::function<void()> onAd(const std::shared_ptr<Ad>& ad, std::function<void(Ad&)> what) {
  // Both checks happen when the event is raised, not when it is queued. The weak pointer keeps a
  // queued event from prolonging the ad's life, while the locked one keeps the ad alive during its
  // handlers, even if a handler drops the game's last reference.
  return [weak = std::weak_ptr<Ad>(ad), what = std::move(what)] {
    if (auto a = weak.lock(); a && !a->destroyed) what(*a);
  };
}

}  // namespace

// ---- the service ------------------------------------------------------------------------------

AdsService& AdsService::of(World& world) { return world.system<SimulatedAdsService>(); }

SimulatedAdsService::SimulatedAdsService(World& world) : world_(world) {
  Input& input = world.input();
  // A full-screen ad claims touches anywhere, a banner only those inside its strip. The hooks are
  // asked anew for each point, so they follow the ad state without being set again.
  input.overlayClaimsTouch = [this](Vec2 p) { return onScreen_ != nullptr || (bannerOnScreen() && bannerRect().contains(p)); };
  input.overlayClaimsEscape = [this] { return onScreen_ != nullptr; };
  // Systems live as long as their world, so the source is never removed (see UiSystem).
  world.system<DrawSources>().add(*this);
  addDumpState();
}

void SimulatedAdsService::addDumpState() {
  // The reader captures nothing and looks the service up in the world it is given, so it also
  // answers for a world that has no ads service.
  ServiceCalls::addStateReader("ads", [](World& w) {
    auto* s = w.findSystem<SimulatedAdsService>();
    return s ? s->stateJson() : json{{"started", false}, {"mode", AdsSimulation::name(AdsSimulation::current().mode)}};
  });
}

SimulatedAdsService::~SimulatedAdsService() {
  // The hooks capture this object, so they must not outlive it.
  Input& input = world_.input();
  input.overlayClaimsTouch = nullptr;
  input.overlayClaimsEscape = nullptr;
}

void SimulatedAdsService::keep(const std::shared_ptr<Ad>& ad) {
  // Clearing out expired entries at each creation keeps the list from growing as the game replaces
  // its ads.
  std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
  ads_.push_back(ad);
}

void SimulatedAdsService::later(double delay, std::function<void()> raise) {
  // The frame number makes even a zero delay wait: an action queued in frame 100 is raised in
  // frame 101 at the earliest. Negative delays count as zero.
  pending_.push_back({world_.time().realtime + std::max(0.0, delay), world_.time().frameCount, std::move(raise)});
}

void SimulatedAdsService::initialize(std::function<void()> onReady) {
  const AdsSimulation& sim = AdsSimulation::current();
  ServiceCalls::record("ads", "initialize", {{"mode", AdsSimulation::name(sim.mode)}});
  if (sim.mode == AdsSimulation::Mode::Stuck) {
    starting_ = true;  // and it stays so: the completion never comes
    return;
  }
  // A call after start-up leaves the state at started, yet still queues its own completion.
  starting_ = !started_;
  later(sim.startSeconds, [this, onReady = std::move(onReady)] {
    started_ = true;
    starting_ = false;
    ServiceCalls::record("ads", "ready");
    if (onReady) onReady();
  });
}

void SimulatedAdsService::setPartnerConsent(bool consent) {
  ServiceCalls::record("ads", "setPartnerConsent", {{"consent", consent}});
}

void SimulatedAdsService::setAppPauseOnBackground(bool pause) {
  ServiceCalls::record("ads", "setAppPauseOnBackground", {{"pause", pause}});
}

std::shared_ptr<BannerAd> SimulatedAdsService::createBanner(const std::string& unitId, AdSize, AdPosition position) {
  auto ad = std::make_shared<SimBanner>(*this, unitId);
  ad->record("create", {{"size", "smart"}, {"position", position == AdPosition::Top ? "top" : "bottom"}});
  keep(ad);
  // Only the banner created last can be on screen; an older one is no longer looked at, even if it
  // was asked to show.
  banner_ = std::shared_ptr<Ad>(ad);
  return ad;
}

std::shared_ptr<InterstitialAd> SimulatedAdsService::createInterstitial(const std::string& unitId) {
  auto ad = std::make_shared<SimInterstitial>(*this, unitId);
  ad->record("create");
  keep(ad);
  return ad;
}

std::shared_ptr<RewardedAd> SimulatedAdsService::createRewarded(const std::string& unitId) {
  auto ad = std::make_shared<SimRewarded>(*this, unitId);
  ad->record("create");
  keep(ad);
  return ad;
}

void SimulatedAdsService::load(const std::shared_ptr<Ad>& ad, const AdRequest& request) {
  ad->record("load", {{"request", request.toJson()}});
  if (ad->destroyed) return;
  // A reload gives up the earlier fill at once, so the ad cannot be shown again until the new
  // answer arrives.
  ad->loaded = false;
  ad->loading = true;
  // With a load time of 0.5 s, loads at 0 s and 0.2 s get serials 1 and 2. The answer due at 0.5 s
  // finds serial 2 and does nothing; the one at 0.7 s counts.
  const int serial = ++ad->loadSerial;
  std::string refused = request.refusal();
  if (refused.empty() && !started_) refused = "the ads service has not started";
  // A refused request does not wait out the load time; its failure comes in the next frame.
  const double delay = refused.empty() ? AdsSimulation::current().currentLoadSeconds() : 0;
  later(delay, onAd(ad, [serial, refused](Ad& a) {
    if (a.loadSerial != serial) return;  // a newer load of this ad answers instead
    a.loading = false;
    std::string message = refused;
    // Network state and mode are read when the answer is due, not when the load was asked for. The
    // first reason found wins: refusal, then network, then no fill.
    if (message.empty() && Device::peekReachability() == NetworkReachability::NotReachable) message = "Network error";
    if (message.empty() && AdsSimulation::current().mode == AdsSimulation::Mode::NoFill) message = "No fill";
    if (!message.empty()) {
      a.record("failedToLoad", {{"message", message}});
      a.raiseFailedToLoad(message);
      return;
    }
    a.loaded = true;
    a.record("loaded");
    a.raiseLoaded();
  }));
}

void SimulatedAdsService::showFullScreen(const std::shared_ptr<Ad>& ad) {
  ad->record("show");
  if (ad->destroyed) return;
  // An interstitial that cannot show is only recorded, as its interface has no event for it; a
  // rewarded ad also gets OnAdFailedToShow in a later frame.
  if (!ad->loaded || onScreen_) {
    const char* why = onScreen_ ? "another ad is on screen" : "the ad is not loaded";
    ad->record("notShown", {{"reason", why}});
    if (ad->kind == Ad::Kind::Rewarded) later(0, onAd(ad, [why](Ad& a) { a.raiseFailedToShow(why); }));
    return;
  }
  ad->loaded = false;  // an ad shows once
  onScreen_ = ad;
  shownAt_ = world_.time().realtime;
  rewardGiven_ = false;
  closeFinger_ = -1;
  world_.input().liftSceneTouches();
  later(0, onAd(ad, [](Ad& a) { a.raiseOpening(); }));
}

void SimulatedAdsService::closeFullScreenAd() {
  if (!onScreen_) return;
  // The local pointer keeps the ad alive for the record below, while the emptied slot frees input
  // and lets the banner return at once, before the closed event is raised.
  std::shared_ptr<Ad> ad = std::move(onScreen_);
  onScreen_.reset();
  closeFinger_ = -1;
  ad->record("closed", {{"rewarded", rewardGiven_}});
  later(0, onAd(ad, [](Ad& a) { a.raiseClosed(); }));
}

bool SimulatedAdsService::rewardedAdShown() const { return onScreen_ && onScreen_->kind == Ad::Kind::Rewarded; }

bool SimulatedAdsService::bannerShown() const {
  auto b = banner_.lock();
  return b && b->visible && b->loaded && !b->destroyed;
}

bool SimulatedAdsService::bannerOnScreen() const {
  // The banner's own flags stay untouched while it steps aside, so it returns as soon as the panel
  // or the ad is gone. A world without a UI system counts as having no panel open.
  if (!bannerShown() || onScreen_) return false;
  const UiSystem* ui = world_.findSystem<UiSystem>();
  return !(ui && ui->modalPanelOpen());
}

ScreenRect SimulatedAdsService::closeButtonRect() const {
  if (!onScreen_) return {};
  const float h = static_cast<float>(world_.screen().height), w = static_cast<float>(world_.screen().width);
  // On a 1920 by 1080 screen the button is 129.6 pixels wide with a margin of 43.2, so its corner
  // lies at (1747.2, 907.2); y grows upwards. The minimum of 64 keeps it large enough to hit on
  // small screens.
  const float size = std::max(64.0f, h * 0.12f), margin = h * 0.04f;
  return {w - margin - size, h - margin - size, size, size};
}

// At 1080 pixels the strip is 97.2 high; at 480 the share would be 43.2, so the minimum of 50
// applies.
float SimulatedAdsService::bannerHeight(int screenHeight) { return std::max(50.0f, static_cast<float>(screenHeight) * 0.09f); }

ScreenRect SimulatedAdsService::bannerRect() const {
  const float h = static_cast<float>(world_.screen().height), w = static_cast<float>(world_.screen().width);
  const float strip = bannerHeight(world_.screen().height);
  return {0, h - strip, w, strip};
}

void SimulatedAdsService::phase(World&, FramePhase phase) {
  if (phase != FramePhase::Pointer) return;
  // Touches come first, so an ad closed in this frame can no longer earn its reward in it.
  handleTouches();
  // This stands before the reward check so that a destroyed ad earns nothing.
  if (onScreen_ && onScreen_->destroyed) {
    onScreen_.reset();  // destroyed while shown: it goes without a word
  }
  // With rewardSeconds at 5, an ad shown at 10.0 s earns at the first Pointer phase from 15.0 s
  // on. The flag limits it to one reward per showing, and the tiny tolerance absorbs rounding in
  // the subtraction.
  if (onScreen_ && onScreen_->kind == Ad::Kind::Rewarded && !rewardGiven_ &&
      world_.time().realtime - shownAt_ >= AdsSimulation::current().rewardSeconds - 1e-9) {
    rewardGiven_ = true;
    onScreen_->record("earnedReward");
    later(0, onAd(onScreen_, [](Ad& a) { a.raiseReward(Reward{}); }));
  }
  // The strip is reserved after this because a delivered event, like a touch above, can change
  // whether the banner is on screen.
  deliverDue();
  // The game is laid out below a banner on screen: nothing of the room or its UI is under it.
  world_.system<UiSystem>().reserveTopStrip(bannerOnScreen() ? bannerRect().height : 0);
}

void SimulatedAdsService::handleTouches() {
  const Input& input = world_.input();
  if (input.overlayEscapePressed() && onScreen_) {
    onScreen_->record("backKey");
    closeFullScreenAd();
  }
  for (const Touch& t : input.overlayTouches()) {
    if (t.phase == TouchPhase::Began) {
      // Pressing only remembers the finger; the ad closes when that same finger lifts inside the
      // button. Sliding off before lifting, or a cancelled touch, leaves it open.
      if (onScreen_ && closeButtonRect().contains(t.position)) closeFinger_ = t.fingerId;
      else if (bannerOnScreen()) ServiceCalls::record("ads", "bannerTapped", {{"opened", "nothing"}});
    } else if (t.fingerId == closeFinger_ && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled)) {
      closeFinger_ = -1;
      if (t.phase == TouchPhase::Ended && closeButtonRect().contains(t.position)) closeFullScreenAd();
    }
  }
}

void SimulatedAdsService::deliverDue() {
  const double now = world_.time().realtime + 1e-9;
  const int64_t frame = world_.time().frameCount;
  std::vector<Pending> due;
  // Raising may queue more; those wait for a later frame by their afterFrame.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return !(p.afterFrame < frame && p.due <= now); });
  // Due actions move to a list of their own because a handler may append to pending_ while they
  // run. The stable partition keeps them in the order they were queued, not sorted by due time.
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) {
    // One handler's exception is logged and the remaining events are still raised.
    try {
      p.raise();
    } catch (const std::exception& e) {
      Log::error(std::string("Ads service event: ") + e.what());
    }
  }
}

json SimulatedAdsService::stateJson() const {
  json ads = json::array();
  for (const auto& weak : ads_) {
    auto a = weak.lock();
    // Destroyed ads are left out even while the game still holds them.
    if (!a || a->destroyed) continue;
    ads.push_back({{"ad", a->kindName()}, {"unit", a->unitId}, {"loading", a->loading}, {"loaded", a->loaded}});
  }
  json onScreen = nullptr;
  if (onScreen_) onScreen = {{"ad", onScreen_->kindName()}, {"unit", onScreen_->unitId}, {"since", shownAt_}};
  return {{"mode", AdsSimulation::name(AdsSimulation::current().mode)},
          {"started", started_},
          {"starting", starting_},
          {"bannerShown", bannerShown()},
          {"bannerOnScreen", bannerOnScreen()},
          {"onScreen", std::move(onScreen)},
          {"ads", std::move(ads)}};
}

}  // namespace playrooms
