// A character's drop and the bedroom's frame with a character carried over the open bar.
//
//   character_drop_seat   us per drop resolution of the boy released over the bedroom chair (it
//                         takes the seat's point, starts its move there and its sitting clip)
//   character_drop_floor  us per drop resolution of the boy released over the floor (it joins
//                         the floor and is restacked with what it touches)
//   bedroom_bar_drag_frame_mean, bedroom_bar_drag_frame_p99
//                         us per frame (start to start) of the bedroom loaded from its scene
//                         file, bar open, while the girl is carried along the bar from a touch
//                         that began on it (the others step aside as she passes): 600 frames, a
//                         move every frame; p99 is the nearest rank, sorted[593] of 600
//
// Each drop starts from the same state, set outside the timed call: the boy back at the release
// point with no parent, his moves killed, the pick-up lock clear.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "support/frame_stats.h"
#include "characters/character_manager.h"
#include "items/bench_room.h"
#include "platform/core/asset_files.h"
#include "platform/motion/tween.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"

using namespace playrooms;
using namespace playrooms::bench;

namespace {

constexpr int kDrops = 10000;
constexpr float kDt = 1 / 60.0f;

struct Bedroom {
  World world;
  Bedroom() {
    AssetFiles::setRoot(PLAYROOMS_ASSETS_DIR);
    world.screen() = {1280, 720};
    setUpWorldSystems(world);
    SceneManager& scenes = world.system<SceneManager>();
    require(scenes.loadSceneFile("scenes/bedroom.json"), "bedroom: the scene file loads");
    require(scenes.lastProblems().empty(), "bedroom: the scene file has no problems");
    for (int i = 0; i < 60; ++i) world.frame(kDt);  // the silent closing at start
  }
  void openBar() {
    world.findByPath("/Canvas/Safe/CharacterButton")->getComponent<UiButton>()->click();
    for (int i = 0; i < 60; ++i) world.frame(kDt);
  }
  CharacterManager& character(const char* path) {
    SceneObject* o = world.findByPath(path);
    require(o && o->getComponent<CharacterManager>(), std::string("bedroom: ") + path + " is a character");
    return *o->getComponent<CharacterManager>();
  }
  Vec2 toScreen(Vec2 p) {
    Vec3 s = Camera::main(world)->worldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
  }
};

double dropAt(Vec3 release, const char* figure, const char* expectedParent) {
  Bedroom room;
  CharacterManager& boy = room.character("/Main Camera/CharacterBar/Point[2]/Boy");
  boy.node().setLocalScale(boy.originalScale);
  TweenRunner& tweens = room.world.system<TweenRunner>();
  auto putBack = [&] {
    tweens.kill(boy.node());
    boy.node().setParent(nullptr);
    boy.node().setPosition(release);
    boy.ChildOfPAO = false;
    boy.settled();  // its move was killed: it is at rest where it is put
  };
  double total = 0;
  for (int i = 0; i < kDrops; ++i) {
    putBack();
    auto start = Clock::now();
    boy.InteractedWith();
    total += microsSince(start);
  }
  Node* parent = boy.node().parent();
  require(parent && parent->object().path() == expectedParent,
          std::string(figure) + ": the boy lands on " + expectedParent);
  return total / kDrops;
}

struct FrameFigures {
  double mean = 0, p99 = 0;
};

FrameFigures barDrag() {
  Bedroom room;
  room.openBar();
  CharacterManager& girl = room.character("/Main Camera/CharacterBar/Point[1]/Girl");
  Vec3 feet = girl.node().position();
  const Vec2 grip{feet.x, feet.y + 1.3f};
  room.world.input().queueDown(0, room.toScreen(grip));
  room.world.frame(kDt);
  require(ItemMover::shared(room.world).selectedItem.get() == &girl.object(), "bar drag: the touch picks the girl up");

  constexpr int kFrames = 600;
  // The girl was lifted from point 1: it fills again once a neighbour steps aside into it.
  Node& lifted = room.world.findByPath("/Main Camera/CharacterBar/Point[1]")->node();
  int shifted = 0;
  const std::vector<double> frameUs = timeFrames(kFrames, [&](int f) {
    // Along the bar to its right end and back, twice.
    float t = static_cast<float>(f) / kFrames * 2 * 6.2831853f;
    room.world.input().queueMove(0, room.toScreen({grip.x + 4 + 4 * std::sin(t), grip.y}));
    room.world.frame(kDt);
    shifted += lifted.childCount() > 0;
  });
  require(ItemMover::shared(room.world).selectedItem.get() == &girl.object(), "bar drag: the girl is still held");
  require(shifted > 0, "bar drag: the others stepped aside");

  const playrooms::bench::FrameStats stats = playrooms::bench::frameStats(frameUs);
  FrameFigures out;
  out.mean = stats.mean;
  out.p99 = stats.p99;
  return out;
}

}  // namespace

int main() {
  setUpProcess();
  std::printf("character_drop_seat: %.3f us\n", dropAt({-0.6f, -1.2f, 0}, "character_drop_seat", "/Bedroom/Chair/Seat/Point"));
  std::printf("character_drop_floor: %.3f us\n", dropAt({2.0f, -3.9f, 0}, "character_drop_floor", "/Bedroom/Floor"));
  FrameFigures drag = barDrag();
  std::printf("bedroom_bar_drag_frame_mean: %.3f us\n", drag.mean);
  std::printf("bedroom_bar_drag_frame_p99: %.3f us\n", drag.p99);
  return 0;
}
