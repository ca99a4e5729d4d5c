// How well every shipped room forgives a child's aim. In each room as it ships (build indexes 3
// to 9, the camera where the room opens, 1280 x 720), every draggable item on screen is picked
// up with a touch on its middle and carried, one by one, to each free accepting spot on screen
// (a free point of an area that takes it, or the middle of an area without points): so that its
// position lies 0, 24, 48 and 72 pixels from the spot in each of 8 directions. There the drop
// search says where a release would land it (the very search the drop runs, the carried size's
// lift undone); a trial lands when that is the aimed spot's area. Each room is loaded anew for
// each item, so that no trial changes another's room. Printed as "name: value unit":
//   forgiving_drops_pairs                  (item, spot) pairs over all rooms
//   forgiving_drops_at_<d>px               share of trials landing on the aimed area, rooms as shipped
//   parts_drops_at_<d>px                   the same with the drop reach off (the areas alone)
//   forgiving_drops_<room>_at_<d>px        per room, as shipped
//   forgiving_drops_nothing_falls          share of releases aimed at nothing (no free spot or
//                                          area within twice the reach of the body) that fall to the
//                                          floor or go home, rather than onto a spot
//   forgiving_drops_farthest_snap          the farthest the reach took an item from where it was let
//                                          go (onto a spot the areas alone would not have chosen), in
//                                          world units
// and the goals: at least 98% at 24 px, 90% at 48 px, 75% at 72 px, every drop at nothing falls.
#include <cmath>
#include <map>

#include "items/bench_room.h"
#include "items/drop_search.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_system.h"

namespace playrooms::bench {
namespace {

constexpr int kFirstRoom = 3, kLastRoom = 9;
constexpr float kOffsets[] = {0, 24, 48, 72};
constexpr float kPi = 3.14159265f;
constexpr int kCoverFrames = 110;  // past the opening cover

struct Tally {
  int tried = 0, landed = 0;
  double share() const { return tried ? 100.0 * landed / tried : 0; }
};

struct Counts {
  std::map<float, Tally> forgiving, parts;
  Tally nothingFalls;
  float farthestSnap = 0;
  int pairs = 0;
};

class RoomRun {
 public:
  World world;
  explicit RoomRun(int index) {
    world.screen() = {1280, 720};
    setUpWorldSystems(world);
    std::string error = loadStartSceneIndex(world, index);
    require(error.empty(), "room " + std::to_string(index) + " loads (" + error + ")");
    for (int i = 0; i < kCoverFrames; ++i) frame();
  }
  void frame() { world.frame(1 / 60.0f); }
  Camera& camera() { return *Camera::main(world); }
  Vec2 screenOf(Vec3 w) { return camera().worldToScreenPoint(w).xy(); }
  bool onScreen(Vec2 s) {
    return s.x > 40 && s.x < 1240 && s.y > 40 && s.y < 680 && !world.system<UiSystem>().isOverUi(s);
  }
  ItemMover& mover() { return *ItemMover::shared(world).instance; }
};

// The draggable items on screen in a room, by path (stable from one load to the next).
std::vector<std::string> itemsOnScreen(int index) {
  RoomRun room(index);
  std::vector<std::string> paths;
  for (Interactable* item : room.world.findComponents<Interactable>()) {
    Collider* box = item->object().getComponent<Collider>();
    if (!item->isAllowToDrag || !box || item->arrayOfAreasToCollideWith.empty()) continue;
    if (room.onScreen(room.screenOf(box->bounds().center))) paths.push_back(item->object().path());
  }
  return paths;
}

bool landsOn(const DropPlan& plan, const PlacingObjectData* area) {
  return (plan.outcome == DropPlan::Outcome::OnPoint || plan.outcome == DropPlan::Outcome::OnWholeArea) &&
         plan.area == area;
}

// Carries the item so that its position is at `at`, and asks where a release would land it.
DropPlan releaseAt(RoomRun& room, Interactable& item, Vec3 grip, Vec3 at) {
  room.world.input().queueMove(0, room.screenOf(at - grip));
  room.frame();
  return item.planDrop({std::nullopt, 1 / room.mover().liftFactor()});
}

void measureItem(int index, const std::string& path, Counts& all, Counts& perRoom) {
  RoomRun room(index);
  SceneObject* o = room.world.findByPath(path);
  Interactable* item = o ? o->getComponent<Interactable>() : nullptr;
  if (!item) return;
  Vec3 middle = item->object().getComponent<Collider>()->bounds().center;
  room.world.input().queueDown(0, room.screenOf(middle));
  room.frame();
  if (ItemMover::shared(room.world).selectedItem.get() != o) return;  // something else lies on top
  const Vec3 grip = item->node().position() - room.camera().screenToWorldPoint({room.screenOf(middle).x, room.screenOf(middle).y, 0});
  ItemMover& mover = room.mover();
  const float shippedReach = mover.dropReach;
  const float worldPerPixel = 2 * room.camera().orthographicSize / 720.0f;

  struct Spot {
    Vec3 at;
    const PlacingObjectData* area;
  };
  std::vector<Spot> spots;
  for (const DropPlan& place : everyDropPlace(*item, item->dropRules())) {
    Vec3 at = place.outcome == DropPlan::Outcome::OnPoint
                  ? place.area->arrayOfPoints[static_cast<size_t>(place.point)]->position()
                  : place.collider->bounds().center;
    if (room.onScreen(room.screenOf(at))) spots.push_back({at, place.area});
  }
  all.pairs += static_cast<int>(spots.size());
  perRoom.pairs += static_cast<int>(spots.size());

  for (const Spot& spot : spots) {
    for (float d : kOffsets) {
      for (int dir = 0; dir < 8; ++dir) {
        float angle = kPi / 4 * static_cast<float>(dir);
        Vec3 at = spot.at + Vec3{std::cos(angle), std::sin(angle), 0} * (d * worldPerPixel);
        at.z = item->node().position().z;
        mover.dropReach = 0;
        DropPlan parts = releaseAt(room, *item, grip, at);
        all.parts[d].tried++;
        all.parts[d].landed += landsOn(parts, spot.area);
        mover.dropReach = shippedReach;
        DropPlan forgiving = item->planDrop({std::nullopt, 1 / mover.liftFactor()});
        bool ok = landsOn(forgiving, spot.area);
        for (Counts* c : {&all, &perRoom}) {
          c->forgiving[d].tried++;
          c->forgiving[d].landed += ok;
        }
        // How far the reach (not the areas alone) took it.
        bool ownChoice = forgiving.outcome == DropPlan::Outcome::OnPoint &&
                         (parts.outcome != DropPlan::Outcome::OnPoint || parts.area != forgiving.area || parts.point != forgiving.point);
        if (ownChoice) {
          Vec3 target = forgiving.area->arrayOfPoints[static_cast<size_t>(forgiving.point)]->position();
          all.farthestSnap = std::max(all.farthestSnap, (target.xy() - item->node().position().xy()).length());
        }
      }
    }
  }

  // Releases aimed at nothing: over the room on a grid, far from every free spot and area.
  mover.dropReach = shippedReach;
  const float reach = mover.dropReachInWorld();
  for (float sx = 80; sx < 1240; sx += 80) {
    for (float sy = 80; sy < 680; sy += 80) {
      if (!room.onScreen({sx, sy})) continue;
      Vec3 at = room.camera().screenToWorldPoint({sx, sy, 0});
      at.z = item->node().position().z;
      room.world.input().queueMove(0, room.screenOf(at - grip));
      room.frame();
      Box body = item->reachBody();
      bool nearSomething = false;
      for (const DropPlan& place : everyDropPlace(*item, item->dropRules())) {
        Box near = place.outcome == DropPlan::Outcome::OnPoint
                       ? Box{place.area->arrayOfPoints[static_cast<size_t>(place.point)]->position(), {}}
                       : place.collider->bounds();
        Box grown{near.center, near.extents + Vec3{2 * reach, 2 * reach, 0}};
        nearSomething = nearSomething || coverOf(body, grown) > 0;
      }
      // Where the areas alone would take it (under its position), it is not aimed at nothing.
      mover.dropReach = 0;
      DropPlan parts = item->planDrop({std::nullopt, 1 / mover.liftFactor()});
      mover.dropReach = shippedReach;
      if (nearSomething || parts.outcome == DropPlan::Outcome::OnPoint || parts.outcome == DropPlan::Outcome::OnWholeArea)
        continue;
      DropPlan plan = item->planDrop({std::nullopt, 1 / mover.liftFactor()});
      bool falls = plan.outcome != DropPlan::Outcome::OnPoint && plan.outcome != DropPlan::Outcome::OnWholeArea;
      all.nothingFalls.tried++;
      all.nothingFalls.landed += falls;
    }
  }
}

}  // namespace
}  // namespace playrooms::bench

int main() {
  using namespace playrooms;
  using namespace playrooms::bench;
  setUpProcess();
  Counts all;
  for (int index = kFirstRoom; index <= kLastRoom; ++index) {
    Counts room;
    std::string name;
    {
      RoomRun probe(index);
      name = probe.world.activeSceneName;
    }
    for (const std::string& path : itemsOnScreen(index)) measureItem(index, path, all, room);
    for (float d : kOffsets)
      std::printf("forgiving_drops_%s_at_%dpx: %.1f %% (%d trials)\n", name.c_str(), static_cast<int>(d),
                  room.forgiving[d].share(), room.forgiving[d].tried);
  }
  std::printf("forgiving_drops_pairs: %d pairs\n", all.pairs);
  for (float d : kOffsets)
    std::printf("forgiving_drops_at_%dpx: %.1f %% (%d trials)\n", static_cast<int>(d), all.forgiving[d].share(),
                all.forgiving[d].tried);
  for (float d : kOffsets)
    std::printf("parts_drops_at_%dpx: %.1f %% (%d trials)\n", static_cast<int>(d), all.parts[d].share(),
                all.parts[d].tried);
  std::printf("forgiving_drops_nothing_falls: %.1f %% (%d releases)\n", all.nothingFalls.share(), all.nothingFalls.tried);
  std::printf("forgiving_drops_farthest_snap: %.2f units\n", all.farthestSnap);
  bool goals = all.forgiving[24].share() >= 98 && all.forgiving[48].share() >= 90 && all.forgiving[72].share() >= 75 &&
               all.nothingFalls.landed == all.nothingFalls.tried;
  std::printf("forgiving_drops_goals: %s\n", goals ? "met" : "NOT met");
  return goals ? 0 : 1;
}
