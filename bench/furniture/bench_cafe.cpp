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
//   cafe_touch_frame_mean, cafe_touch_frame_p99   the café played by random touches: 1,800
//                         frames (30 s) of one seeded child's play (touches anywhere but on the
//                         game's own buttons, drags, lifts; the room without its ways out, as the
//                         soak tests play it), the same touches in every run
#include <algorithm>
#include <numeric>

#include "support/frame_stats.h"
#include "characters/aniamtor_stop.h"
#include "furniture/dacing_lights.h"
#include "furniture/switcher_object.h"
#include "items/bench_room.h"
#include "platform/anim/anim_player.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset_files.h"
#include "platform/headless/input_feeder.h"
#include "support/random_touches.h"
#include "support/room_without_ways_out.h"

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

constexpr int kTouchFrames = 1800;
constexpr uint32_t kTouchSeed = 21;

Figures runTouches() {
  Prefs::global().setInt("Music", 1);
  const std::string scene = testing_support::roomWithoutWaysOut(
      AssetFiles::resolve("scenes/cafe.json"), "/tmp/playrooms_bench_cafe_" + std::to_string(::getpid()) + ".json");
  World world;
  world.screen() = {1280, 720};
  setUpWorldSystems(world);
  std::string error = loadStartSceneFile(world, scene);
  std::remove(scene.c_str());
  require(error.empty(), "cafe: the room without its ways out loads (" + error + ")");
  const float dt = 1 / 60.0f;
  testing_support::RandomTouches touches = testing_support::randomTouches(kTouchSeed, kTouchFrames * dt);
  InputFeeder feeder(parseInputScript(touches.script));
  double clock = world.time().realtime;
  int fed = 0;
  const std::vector<double> us = timeFrames(kTouchFrames, [&](int) {
    clock += dt;
    fed += feeder.feed(world, clock);
    world.frame(dt);
  });
  require(fed > 100, "cafe: the play touched the room");
  int pickUps = 0;
  for (const auto& a : world.system<AudioSystem>().recordsAsJson())
    pickUps += a["clip"].get<std::string>().find("pickup_pop") != std::string::npos;
  require(pickUps > 2, "cafe: the play picked props up");
  return frameStats(us);
}

}  // namespace
}  // namespace playrooms::bench

int main() {
  using namespace playrooms::bench;
  setUpProcess();
  Figures busy = run(true);
  Figures quiet = run(false);
  Figures touched = runTouches();
  std::printf("cafe_busy_frame_mean: %.3f us\n", busy.mean);
  std::printf("cafe_busy_frame_p99: %.3f us\n", busy.p99);
  std::printf("cafe_quiet_frame_mean: %.3f us\n", quiet.mean);
  std::printf("cafe_quiet_frame_p99: %.3f us\n", quiet.p99);
  std::printf("cafe_touch_frame_mean: %.3f us\n", touched.mean);
  std::printf("cafe_touch_frame_p99: %.3f us\n", touched.p99);
  return 0;
}
