// The kitchen as it ships (assets/scenes/kitchen.json), its frame with every door moving at once
// against the same room at rest. Printed as "name: value unit":
//   kitchen_doors_moving_frame_mean, kitchen_doors_moving_frame_p99   us per frame (start to
//                         start) over 600 frames of 1/60 s while every door opens and closes
//   kitchen_idle_frame_mean, kitchen_idle_frame_p99                   the same room, nothing moving
// Every 66 frames each cupboard door, drawer, the fridge and the oven door is written the other
// state (so a 1 s swing is running nearly all the time) and the ceiling lamp is pressed; the
// window's shutters, which open once for good, stay shut.
#include <algorithm>
#include <numeric>

#include "support/frame_stats.h"
#include "furniture/locker_object.h"
#include "furniture/switcher_object.h"
#include "items/bench_room.h"

namespace playrooms::bench {
namespace {

constexpr int kKitchenIndex = 4;
constexpr int kFrames = 600;
constexpr int kToggleEvery = 66;

struct Kitchen {
  World world;
  std::vector<LockerObject*> doors;
  std::vector<Interactable*> inside;  // the props behind those doors
  SwitcherObject* lamp = nullptr;

  Kitchen() {
    world.screen().width = 1280;
    world.screen().height = 720;
    setUpWorldSystems(world);
    std::string error = loadStartSceneIndex(world, kKitchenIndex);
    require(error.empty(), "kitchen: the scene loads (" + error + ")");
    for (SceneObject* root : world.rootObjects()) {
      for (LockerObject* l : root->getComponentsInChildren<LockerObject>(true)) {
        if (l->ForWindows) continue;
        doors.push_back(l);
        for (const Ref<Collider>& area : l->arrayOfAreaUnderConsidration)
          for (Interactable* item : area->object().getComponentsInChildren<Interactable>(true)) inside.push_back(item);
      }
      for (SwitcherObject* s : root->getComponentsInChildren<SwitcherObject>(true)) lamp = s;
    }
    require(doors.size() >= 10, "kitchen: its cupboards, drawers, fridge and oven are lockers");
    require(inside.size() >= 8, "kitchen: props stand behind its doors");
    require(lamp != nullptr, "kitchen: the ceiling lamp switches");
    for (int i = 0; i < 60; ++i) world.frame(1 / 60.0f);  // past the silent first closes
    for (Interactable* p : inside) require(!p->isAllowToDrag, "kitchen: every prop behind a door starts locked");
  }

  void toggleAll(bool open) {
    for (LockerObject* l : doors) l->setCurrentState(open ? lockerState::open : lockerState::close);
    Vec3 p = lamp->object().getComponent<BoxCollider>()->bounds().center;
    lamp->Tapped(p);
    lamp->Up();
  }
};

using Figures = FrameStats;

Figures run(bool moving) {
  Kitchen k;
  bool open = false;
  const std::vector<double> us = timeFrames(kFrames, [&](int f) {
    if (moving && f % kToggleEvery == 0) {
      open = !open;
      k.toggleAll(open);
    }
    k.world.frame(1 / 60.0f);
  });
  if (moving) {
    // Ten toggles: the last one (frame 594) closed everything, which locks at once.
    require(!open, "kitchen: the last toggle closed the doors");
    for (Interactable* p : k.inside) require(!p->isAllowToDrag, "kitchen: every prop is locked behind a closing door");
    k.toggleAll(true);
    for (int i = 0; i < 70; ++i) k.world.frame(1 / 60.0f);
    for (Interactable* p : k.inside) require(p->isAllowToDrag, "kitchen: every prop is free once every door is open");
  }
  return frameStats(us);
}

}  // namespace
}  // namespace playrooms::bench

int main() {
  using namespace playrooms::bench;
  setUpProcess();
  Figures moving = run(true);
  Figures idle = run(false);
  std::printf("kitchen_doors_moving_frame_mean: %.3f us\n", moving.mean);
  std::printf("kitchen_doors_moving_frame_p99: %.3f us\n", moving.p99);
  std::printf("kitchen_idle_frame_mean: %.3f us\n", idle.mean);
  std::printf("kitchen_idle_frame_p99: %.3f us\n", idle.p99);
  return 0;
}
