// The café as it ships (assets/scenes/cafe.json), its frame with the dancing lights, the
// instruments' music and the drinks machine running, against the same room with only the
// lights. Printed as "name: value unit":
//   cafe_busy_frame_mean, cafe_busy_frame_p99     us per frame (start to start) over 600 frames
//                         of 1/60 s: eight lights changing colour, the drum's and the
//                         xylophone's parts playing (Music on), and every 180 frames the cup
//                         under the spout emptied and the machine pressed, so that it pours,
//                         steams and fills the cup 2.5 s of every 3 s
//   cafe_quiet_frame_mean, cafe_quiet_frame_p99   the same room with Music off and the machine
//                         left off: the lights alone
// Both include the room's people at rest (the grandma, the girl and the grandpa with their idle,
// sitting and holding clips, the toddler on the bar), the turning menu card and the twinkle.
#include <algorithm>
#include <numeric>

#include "support/frame_stats.h"
#include "characters/aniamtor_stop.h"
#include "furniture/dacing_lights.h"
#include "furniture/switcher_object.h"
#include "items/bench_room.h"
#include "platform/anim/anim_player.h"
#include "platform/anim/particle_emitter.h"

namespace playrooms::bench {
namespace {

constexpr int kCafeIndex = 9;
constexpr int kFrames = 600;
constexpr int kPressEvery = 180;

struct Cafe {
  World world;
  SwitcherObject* machine = nullptr;
  Interactable* cup = nullptr;
  AniamtorStop* drink = nullptr;
  ParticleEmitter* stream = nullptr;
  AudioChannel* music = nullptr;
  AudioChannel* beat = nullptr;

  explicit Cafe(bool musicOn) {
    Prefs::global().setInt("Music", musicOn ? 1 : 0);
    world.screen().width = 1280;
    world.screen().height = 720;
    setUpWorldSystems(world);
    std::string error = loadStartSceneIndex(world, kCafeIndex);
    require(error.empty(), "cafe: the scene loads (" + error + ")");
    SceneObject* m = world.findByPath("/Cafe/Counter/CoffeeMachine");
    require(m && (machine = m->getComponent<SwitcherObject>()), "cafe: the drinks machine switches");
    SceneObject* c = world.findByPath("/Cafe/Counter/CoffeeMachine/DripTray/Point/Cup");
    require(c && (cup = c->getComponent<Interactable>()) && (drink = c->getComponent<AniamtorStop>()) &&
                c->getComponent<AnimPlayer>(),
            "cafe: the cup with its drink marker stands under the spout");
    SceneObject* s = world.findByPath("/Cafe/Counter/CoffeeMachine/Stream");
    require(s && (stream = s->getComponent<ParticleEmitter>()), "cafe: the machine pours through its stream");
    SceneObject* spot = world.findByPath("/Cafe/XylophoneSpot/Point");
    require(spot && (music = spot->getComponent<AudioChannel>()), "cafe: the xylophone's spot has its music");
    SceneObject* drumSpot = world.findByPath("/Cafe/DrumSpot/Point");
    require(drumSpot && (beat = drumSpot->getComponent<AudioChannel>()), "cafe: the drum's spot has its beat");
    require(world.findComponents<DacingLights>().size() == 8, "cafe: eight dancing lights");
    for (int i = 0; i < 120; ++i) world.frame(1 / 60.0f);  // past the opening cover
    require(music->volume == (musicOn ? 1.0f : 0.0f) && beat->volume == music->volume,
            "cafe: the instruments' parts follow the Music setting");
  }

  // Empties the cup where it stands (its fill clip back to the start, the drink forgotten), as a
  // reset does without carrying it home, and presses the machine.
  void pressMachine() {
    AnimPlayer* fill = cup->object().getComponent<AnimPlayer>();
    fill->rebind();
    fill->setEnabled(false);
    drink->setdrinkon();
    machine->Tapped(machine->object().getComponent<BoxCollider>()->bounds().center);
    machine->Up();
  }
};

using Figures = FrameStats;

Figures run(bool busy) {
  Cafe cafe(busy);
  int pouringFrames = 0, fills = 0;
  const std::vector<double> us = timeFrames(kFrames, [&](int f) {
    if (busy && f % kPressEvery == 0) cafe.pressMachine();
    cafe.world.frame(1 / 60.0f);
    pouringFrames += cafe.stream->isPlaying();
    fills += busy && f % kPressEvery == kPressEvery - 1 && cafe.drink->drink;
  });
  if (busy) {
    require(fills == kFrames / kPressEvery, "cafe: every press filled the cup before the next");
    require(pouringFrames > kFrames * 3 / 4, "cafe: the machine poured most of the run");
  } else {
    require(pouringFrames == 0, "cafe: the quiet room's machine stays off");
  }
  return frameStats(us);
}

}  // namespace
}  // namespace playrooms::bench

int main() {
  using namespace playrooms::bench;
  setUpProcess();
  Figures busy = run(true);
  Figures quiet = run(false);
  std::printf("cafe_busy_frame_mean: %.3f us\n", busy.mean);
  std::printf("cafe_busy_frame_p99: %.3f us\n", busy.p99);
  std::printf("cafe_quiet_frame_mean: %.3f us\n", quiet.mean);
  std::printf("cafe_quiet_frame_p99: %.3f us\n", quiet.p99);
  return 0;
}
