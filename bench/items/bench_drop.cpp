// Drops, restacks and a dragged item in a real room.
//
//   drop_shelf            us per drop resolution of an item released over a shelf with free
//                         points (it takes the nearest point and starts its move there)
//   drop_ground           us per drop resolution of an item released over ground (it joins the
//                         ground's room and is restacked)
//   restack_cluster_n1, restack_cluster_n10, restack_cluster_n100
//                         us per restack of a row of N touching ground items at distinct heights
//   study_drag_frame_mean, study_drag_frame_p99
//                         us per frame (start to start) of the study room loaded from its scene
//                         file while the teddy is carried: a touch down on it, then a move every
//                         frame for 600 frames; p99 is the nearest rank, sorted[593] of 600
//
// Each drop starts from the same state: the item is put back at the release point, its moves
// are killed and the pick-up lock is cleared, outside the timed call.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "support/frame_stats.h"
#include "bench_room.h"
#include "platform/core/asset_files.h"
#include "platform/motion/tween.h"
#include "platform/scene/scene_manager.h"

using namespace playrooms;
using namespace playrooms::bench;

namespace {

constexpr int kDrops = 10000;
constexpr int kRestacks = 10000;

// Times `drop` kDrops times; `reset` runs untimed before each.
template <class Reset, class Drop>
double timePerCall(Reset reset, Drop drop) {
  double total = 0;
  for (int i = 0; i < kDrops; ++i) {
    reset();
    auto start = Clock::now();
    drop();
    total += microsSince(start);
  }
  return total / kDrops;
}

void putBack(Interactable& item, Vec3 at) {
  tweens().kill(item.node());
  item.node().setParent(nullptr);
  item.node().setPosition(at);
  item.node().setLocalScale({1, 1, 1});
  item.ChildOfPAO = false;
  item.settled();  // its move was killed: it is at rest where it is put
}

double dropOnShelf() {
  Room room;
  auto& shelf = room.area("Shelf", {10, 10, 0}, {3, 0.5f}, {{-1, 0.25f, 0}, {0, 0.25f, 0}, {1, 0.25f, 0}});
  auto& book = room.item("Book", {5, 5, 0});
  book.arrayOfAreasToCollideWith.emplace_back(shelf.object().getComponent<Collider>());
  room.frames(2);
  const Vec3 release{10.2f, 10, 0};

  putBack(book, release);
  book.InteractedWith();
  require(book.node().parent() == shelf.arrayOfPoints[1].get(), "drop_shelf: the book takes the nearest point");
  require(tweens().isTweening(book.node()), "drop_shelf: the book moves onto its point");

  return timePerCall([&] { putBack(book, release); }, [&] { book.InteractedWith(); });
}

double dropOnGround() {
  Room room(3);
  SceneObject& floor = room.ground("Floor", {20, 1, 0}, {40, 1});
  auto& ball = room.item("Ball", {5, 5, 0});
  room.frames(2);
  const Vec3 release{30, 1.2f, 0};

  putBack(ball, release);
  ball.spriteViews().front()->sortingOrder = 40;
  ball.InteractedWith();
  require(ball.node().parent() == floor.node().parent(), "drop_ground: the ball joins the floor's room");
  require(ball.GetLowesetSortingOrder() == 3, "drop_ground: the ball is restacked to the scene's base order");

  return timePerCall([&] { putBack(ball, release); }, [&] { ball.InteractedWith(); });
}

// A row along the floor: boxes 0.3 apart overlap their two neighbours only; heights differ by
// less than a box, all distinct.
double restackRow(int n) {
  Room room;
  std::vector<Interactable*> row;
  for (int j = 0; j < n; ++j) {
    float y = 3 + 0.004f * static_cast<float>((j * 37) % 100);
    row.push_back(&room.item("Item" + std::to_string(j), {1 + 0.3f * j, y, 0}));
  }
  room.frames(2);
  Interactable& middle = *row[n / 2];
  middle.ChangeMySortingOrderAccordingToWorld();
  require(ordersFollowHeights(row), "restack_cluster_n" + std::to_string(n) + ": orders follow heights");

  auto start = Clock::now();
  for (int i = 0; i < kRestacks; ++i) middle.ChangeMySortingOrderAccordingToWorld();
  return microsSince(start) / kRestacks;
}

struct FrameFigures {
  double mean = 0, p99 = 0;
};

FrameFigures studyDrag() {
  AssetFiles::setRoot(PLAYROOMS_ASSETS_DIR);
  World world;
  world.screen() = {1280, 720};
  setUpWorldSystems(world);
  SceneManager& scenes = world.system<SceneManager>();
  require(scenes.loadSceneFile("scenes/study.json"), "study: the scene file loads");
  require(scenes.lastProblems().empty(), "study: the scene file has no problems");

  constexpr float kDt = 1 / 60.0f;
  for (int i = 0; i < 2; ++i) world.frame(kDt);  // settling
  SceneObject* teddy = world.findByPath("/Study/Teddy");
  require(teddy != nullptr, "study: the teddy exists");
  Camera& camera = *Camera::main();
  auto toScreen = [&](Vec2 p) {
    Vec3 s = camera.worldToScreenPoint({p.x, p.y, 0});
    return Vec2{s.x, s.y};
  };
  const Vec2 grip{-5.2f, -1.8f};  // the middle of the teddy's box
  world.input().queueDown(0, toScreen(grip));
  world.frame(kDt);
  require(ItemMover::shared(world).selectedItem.get() == teddy, "study: the touch picks the teddy up");

  constexpr int kFrames = 600;
  const std::vector<double> frameUs = timeFrames(kFrames, [&](int f) {
    // Carried across the room and back, a little up and down.
    float t = static_cast<float>(f) / kFrames * 6.2831853f;
    world.input().queueMove(0, toScreen({grip.x + 6 * std::sin(t), grip.y + 1.5f * std::sin(2 * t)}));
    world.frame(kDt);
  });
  require(ItemMover::shared(world).selectedItem.get() == teddy, "study: the teddy is still held");
  require(std::abs(teddy->node().position().x - (grip.x + 6 * std::sin(6.2831853f * (kFrames - 1) / kFrames))) < 0.5f,
          "study: the teddy follows the finger");

  const playrooms::bench::FrameStats stats = playrooms::bench::frameStats(frameUs);
  FrameFigures out;
  out.mean = stats.mean;
  out.p99 = stats.p99;
  return out;
}

}  // namespace

int main() {
  setUpProcess();
  std::printf("drop_shelf: %.3f us\n", dropOnShelf());
  std::printf("drop_ground: %.3f us\n", dropOnGround());
  for (int n : {1, 10, 100}) std::printf("restack_cluster_n%d: %.3f us\n", n, restackRow(n));
  FrameFigures study = studyDrag();
  std::printf("study_drag_frame_mean: %.3f us\n", study.mean);
  std::printf("study_drag_frame_p99: %.3f us\n", study.p99);
  return 0;
}
