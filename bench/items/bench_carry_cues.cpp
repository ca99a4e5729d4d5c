// What the carry cues cost in the heaviest room: the bedroom as it ships (303 objects), past its
// opening cover, with a prop carried round a loop over its shelves, bed and floor (the duck from the toy shelf), a move every
// frame. Measured with the lift (grown, with its shadow) and the target's glow on, as the room
// ships, and with both off, as every room was before them; each in four blocks of 300 frames of
// 1/60 s, taken in the order on, off, off, on, on, off, off, on so that both meet the same machine
// (a drift over the run falls on both alike). Printed as "name: value unit":
//   carry_cues_frame_mean, carry_cues_frame_p99         us per frame (start to start), cues on
//   carry_plain_frame_mean, carry_plain_frame_p99       the same with the cues off
//   carry_cues_drawn_frame_mean, carry_plain_drawn_frame_mean
//                                  the same frames with the draw list built and rasterised in
//                                  software, 1280 x 720, as a screenshot draws them
//   carry_cues_frame_ratio, carry_cues_drawn_frame_ratio   cues on over off (goal: at most 1.10)
//   carry_cues_glow_frames         frames of a loop in which a target glowed (a check that the
//                                  loop passes over spots; the plain room must show none)
#include <cmath>

#include "items/bench_room.h"
#include "platform/physics/physics.h"
#include "platform/render/draw_sources.h"
#include "platform/render/software_raster.h"
#include "support/frame_stats.h"

namespace playrooms::bench {
namespace {

constexpr int kBedroom = 7;
constexpr int kBlocks = 4, kFramesPerBlock = 300;
constexpr float kDt = 1 / 60.0f;
constexpr float kPi = 3.14159265f;

struct Carry {
  World world;
  ItemMover* mover = nullptr;
  Camera* camera = nullptr;
  float t = 0;

  // The room as it ships, or (`cues` false) with the lift and the target off from the start.
  explicit Carry(bool cues) {
    world.screen() = {1280, 720};
    setUpWorldSystems(world);
    std::string error = loadStartSceneIndex(world, kBedroom);
    require(error.empty(), "bedroom: the scene loads (" + error + ")");
    mover = ItemMover::shared(world).instance.get();
    camera = Camera::main(world);
    require(mover && camera, "bedroom: an item mover and a camera");
    require(mover->isLiftShown && mover->isDropTargetShown, "bedroom: ships with the lift and the target shown");
    mover->isLiftShown = mover->isDropTargetShown = cues;
    for (int i = 0; i < 110; ++i) world.frame(kDt);  // past the opening cover
    // The duck on the toy shelf: touched, then carried round the loop.
    SceneObject* duck = world.findByPath("/Bedroom/ToyShelf/Top/Point[1]/Duck");
    require(duck && duck->getComponent<Collider>(), "bedroom: the duck stands on the toy shelf");
    world.input().queueDown(0, camera->worldToScreenPoint(uncoveredPoint(*duck)).xy());
    world.frame(kDt);
    SceneObject* got = ItemMover::shared(world).selectedItem.get();
    require(got == duck, "bedroom: the duck is carried (" + (got ? got->path() : std::string("nothing")) + ")");
  }
  // A point of the item's box where no other item lies over it (a hanging dress covers part of
  // the duck), so that a touch there picks the item itself.
  Vec3 uncoveredPoint(SceneObject& item) {
    Box box = item.getComponent<Collider>()->bounds();
    const int order = item.getComponent<Interactable>()->GetHighestSortingOrderTapping();
    Physics& queries = world.system<Physics>();
    for (float fy : {0.0f, -0.3f, 0.3f, -0.6f, 0.6f})
      for (float fx : {0.0f, -0.3f, 0.3f, -0.6f, 0.6f}) {
        Vec3 at = box.center + Vec3{box.extents.x * fx, box.extents.y * fy, 0};
        bool covered = false;
        for (Collider* c : queries.overlapCircleAll({at.x, at.y}, 0.1f, mover->interactableLayer)) {
          Interactable* other = c->object().getComponent<Interactable>();
          covered = covered || (other && &other->object() != &item && other->isAllowToDrag &&
                                other->GetHighestSortingOrderTapping() >= order);
        }
        if (!covered) return at;
      }
    return box.center;
  }
  // The loop: across the room's middle, down over the floor and up over the bed and shelves.
  void step() {
    t += kDt;
    float a = 2 * kPi * t / 4;  // once round in 4 s
    Vec2 s{640 + 480 * std::cos(a), 330 + 230 * std::sin(2 * a)};
    world.input().queueMove(0, s);
    world.frame(kDt);
  }
  bool glowing() {
    SceneObject* root = world.findByPath("/CarryCues");
    if (!root) return false;
    for (size_t i = 0; i < root->node().childCount(); ++i) {
      SceneObject& o = root->node().child(i).object();
      if ((o.name == "DropGlow" || o.name == "DropOutline") && o.activeSelf()) return true;
    }
    return false;
  }
};

struct Figures {
  std::vector<double> frames, drawn;
};

void block(Carry& c, bool draw, Figures& out, SoftwareRaster& raster) {
  auto times = timeFrames(kFramesPerBlock, [&](int) {
    c.step();
    if (draw) raster.render(c.world);
  });
  auto& into = draw ? out.drawn : out.frames;
  into.insert(into.end(), times.begin(), times.end());
}

}  // namespace
}  // namespace playrooms::bench

int main() {
  using namespace playrooms;
  using namespace playrooms::bench;
  setUpProcess();
  // Two rooms side by side, one shipped and one plain; each frame is its own room's.
  Carry cues(true), plain(false);
  SoftwareRaster raster;
  for (Carry* c : {&cues, &plain})
    for (int i = 0; i < 120; ++i) {  // warm: every sprite on the loop rasterised once
      c->step();
      raster.render(c->world);
    }
  Figures on, off;
  for (bool draw : {false, true}) {
    for (int b = 0; b < kBlocks; ++b) {
      const bool cuesFirst = b % 2 == 0;  // on, off, then off, on
      block(cuesFirst ? cues : plain, draw, cuesFirst ? on : off, raster);
      block(cuesFirst ? plain : cues, draw, cuesFirst ? off : on, raster);
    }
  }
  // Glowing frames, counted over one more loop of each room.
  int glowFrames = 0, plainCues = 0;
  for (int i = 0; i < 240; ++i) {
    cues.step();
    plain.step();
    glowFrames += cues.glowing();
    plainCues += plain.world.findByPath("/CarryCues") != nullptr;
  }
  require(plainCues == 0, "the plain room shows no cue");
  FrameStats a = frameStats(on.frames), b = frameStats(off.frames);
  FrameStats ad = frameStats(on.drawn), bd = frameStats(off.drawn);
  std::printf("carry_cues_frame_mean: %.1f us\n", a.mean);
  std::printf("carry_cues_frame_p99: %.1f us\n", a.p99);
  std::printf("carry_plain_frame_mean: %.1f us\n", b.mean);
  std::printf("carry_plain_frame_p99: %.1f us\n", b.p99);
  std::printf("carry_cues_drawn_frame_mean: %.1f us\n", ad.mean);
  std::printf("carry_plain_drawn_frame_mean: %.1f us\n", bd.mean);
  std::printf("carry_cues_frame_ratio: %.3f\n", a.mean / b.mean);
  std::printf("carry_cues_drawn_frame_ratio: %.3f\n", ad.mean / bd.mean);
  std::printf("carry_cues_glow_frames: %d of 240 frames\n", glowFrames);
  require(glowFrames > 0, "the loop passes over a spot");
  return 0;
}
