// The look of the simulated ads: flat shapes only, drawn above every UI canvas.
#include <cmath>

#include "platform/ads/ads_simulation.h"
#include "platform/ads/simulated_ads_service.h"

namespace playrooms {

namespace {

constexpr int kAdsLayer = 1;  // screen-space layer above the UI's layer 0

struct Painter {
  DrawList& out;
  uint64_t sequence = 0;

  // A quad from four corners, counter-clockwise.
  void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    DrawBatch batch;
    batch.screenSpace = true;
    batch.layerIndex = kAdsLayer;
    batch.sequence = sequence++;
    for (Vec2 p : {a, b, c, d}) batch.vertices.push_back({p, {0, 0}, color});
    batch.indices = {0, 1, 2, 0, 2, 3};
    out.add(std::move(batch));
  }
  void rect(const ScreenRect& r, Color color) {
    quad({r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}, color);
  }
  // A bar of `width` pixels from a to b.
  void bar(Vec2 a, Vec2 b, float width, Color color) {
    Vec2 d{b.x - a.x, b.y - a.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    quad({a.x - n.x, a.y - n.y}, {b.x - n.x, b.y - n.y}, {b.x + n.x, b.y + n.y}, {a.x + n.x, a.y + n.y}, color);
  }
};

ScreenRect inset(const ScreenRect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

}  // namespace

void SimulatedAdsService::collectDraws(World& world, DrawList& out) {
  Painter paint{out};
  const float w = static_cast<float>(world.screen().width), h = static_cast<float>(world.screen().height);
  const Color ink{0.17f, 0.13f, 0.16f, 1};
  if (bannerShown() && !onScreen_) {
    ScreenRect strip = bannerRect();
    paint.rect(strip, ink);
    paint.rect(inset(strip, 3), {0.36f, 0.62f, 0.86f, 1});
    paint.rect({strip.x + strip.height * 0.3f, strip.y + strip.height * 0.3f, strip.height * 0.4f, strip.height * 0.4f},
               {0.99f, 0.86f, 0.42f, 1});
  }
  if (!onScreen_) return;
  paint.rect({0, 0, w, h}, {0.12f, 0.14f, 0.24f, 1});
  ScreenRect card{w * 0.15f, h * 0.14f, w * 0.7f, h * 0.72f};
  paint.rect(card, ink);
  const bool rewarded = rewardedAdShown();
  paint.rect(inset(card, 6), rewarded ? Color{0.62f, 0.84f, 0.52f, 1} : Color{0.99f, 0.80f, 0.45f, 1});
  paint.rect({card.x + 6, card.y + card.height * 0.62f, card.width - 12, card.height * 0.12f}, {1, 1, 1, 0.55f});
  if (rewarded) {
    // How long until the reward: a bar along the bottom of the card.
    double need = AdsSimulation::current().rewardSeconds;
    float done = need > 0 ? static_cast<float>(std::min(1.0, (world.time().realtime - shownAt_) / need)) : 1.0f;
    ScreenRect track{card.x + card.width * 0.1f, card.y + card.height * 0.12f, card.width * 0.8f, card.height * 0.06f};
    paint.rect(track, ink);
    paint.rect({track.x + 3, track.y + 3, (track.width - 6) * done, track.height - 6}, {0.99f, 0.86f, 0.42f, 1});
  }
  ScreenRect close = closeButtonRect();
  paint.rect(close, ink);
  paint.rect(inset(close, close.width * 0.08f), {0.97f, 0.95f, 0.92f, 1});
  const float m = close.width * 0.3f, stroke = close.width * 0.12f;
  paint.bar({close.x + m, close.y + m}, {close.x + close.width - m, close.y + close.height - m}, stroke, ink);
  paint.bar({close.x + m, close.y + close.height - m}, {close.x + close.width - m, close.y + m}, stroke, ink);
}

}  // namespace playrooms
