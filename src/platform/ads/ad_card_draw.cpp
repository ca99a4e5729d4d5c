// The look of the simulated ads: flat shapes only, drawn above every UI canvas.
#include <algorithm>
#include <string>

#include "platform/ads/ads_simulation.h"
#include "platform/ads/simulated_ads_service.h"
#include "platform/core/sprite.h"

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
  // A picture filling `r`, rasterised at the size it is drawn.
  void picture(const ScreenRect& r, const char* file) {
    DrawBatch batch;
    batch.screenSpace = true;
    batch.layerIndex = kAdsLayer;
    batch.sequence = sequence++;
    batch.sprite = SpriteLibrary::load(std::string("sprites/services/") + file);
    batch.rasterWidth = static_cast<int>(r.width + 0.5f);
    batch.rasterHeight = static_cast<int>(r.height + 0.5f);
    const Color white{1, 1, 1, 1};
    batch.vertices = {{{r.x, r.y}, {0, 1}, white},
                      {{r.x + r.width, r.y}, {1, 1}, white},
                      {{r.x + r.width, r.y + r.height}, {1, 0}, white},
                      {{r.x, r.y + r.height}, {0, 0}, white}};
    batch.indices = {0, 1, 2, 0, 2, 3};
    out.add(std::move(batch));
  }
  void rect(const ScreenRect& r, Color color) {
    quad({r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}, color);
  }
};

ScreenRect inset(const ScreenRect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

}  // namespace

void SimulatedAdsService::collectDraws(World& world, DrawList& out) {
  Painter paint{out};
  const float w = static_cast<float>(world.screen().width), h = static_cast<float>(world.screen().height);
  const Color ink{0.17f, 0.13f, 0.16f, 1};
  if (bannerOnScreen()) {
    ScreenRect strip = bannerRect();
    paint.rect(strip, ink);
    paint.rect(inset(strip, 3), {0.36f, 0.62f, 0.86f, 1});
    paint.picture({strip.x + strip.height * 0.2f, strip.y + strip.height * 0.1f, strip.height * 0.8f, strip.height * 0.8f},
                  "star.svg");
  }
  if (!onScreen_) return;
  paint.rect({0, 0, w, h}, {0.12f, 0.14f, 0.24f, 1});
  ScreenRect card{w * 0.15f, h * 0.14f, w * 0.7f, h * 0.72f};
  paint.rect(card, ink);
  const bool rewarded = rewardedAdShown();
  paint.rect(inset(card, 6), rewarded ? Color{0.62f, 0.84f, 0.52f, 1} : Color{0.99f, 0.80f, 0.45f, 1});
  // A picture of three toy blocks in the middle of the card: an ad, but one without words.
  const float block = card.height * 0.22f, base = card.y + card.height * 0.36f, mid = card.x + card.width / 2;
  const Color blocks[] = {{0.33f, 0.63f, 1, 1}, {0.11f, 0.82f, 0.63f, 1}, {1, 0.42f, 0.42f, 1}};
  const Vec2 at[] = {{mid - block * 1.05f, base}, {mid + block * 0.05f, base}, {mid - block * 0.5f, base + block * 1.05f}};
  for (int i = 0; i < 3; ++i) {
    ScreenRect b{at[i].x, at[i].y, block, block};
    paint.rect(b, ink);
    paint.rect(inset(b, block * 0.07f), blocks[i]);
  }
  if (rewarded) {
    // How long until the reward: a bar along the bottom of the card.
    double need = AdsSimulation::current().rewardSeconds;
    float done = need > 0 ? static_cast<float>(std::min(1.0, (world.time().realtime - shownAt_) / need)) : 1.0f;
    ScreenRect track{card.x + card.width * 0.1f, card.y + card.height * 0.12f, card.width * 0.8f, card.height * 0.06f};
    paint.rect(track, ink);
    paint.rect({track.x + 3, track.y + 3, (track.width - 6) * done, track.height - 6}, {0.99f, 0.86f, 0.42f, 1});
  }
  paint.picture(closeButtonRect(), "close.svg");
}

}  // namespace playrooms
