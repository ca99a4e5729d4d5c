// The frame of a kitchen full of furniture with every door moving at once, against the same
// room at rest. Printed as "name: value unit":
//   doors_moving_frame_mean, doors_moving_frame_p99   us per frame (start to start) over 600
//                         frames of 1/60 s while every door and drawer opens and closes
//   doors_idle_frame_mean, doors_idle_frame_p99       the same room, nothing moving
// The room: 16 swinging cupboard doors, 8 picture drawers, 2 cell gates and 8 switchers, each
// cupboard and drawer with a three-spot shelf full of props (72 props). Every 66 frames each
// door is written the other state (so a 1 s swing is running nearly all the time), each gate
// slides and each switcher is pressed.
#include <algorithm>
#include <numeric>

#include "support/frame_stats.h"
#include "furniture/cell_door_handler.h"
#include "furniture/locker_object.h"
#include "furniture/switcher_object.h"
#include "items/bench_room.h"

namespace playrooms::bench {
namespace {

constexpr int kCupboards = 16;
constexpr int kDrawers = 8;
constexpr int kCells = 2;
constexpr int kSwitchers = 8;
constexpr int kFrames = 600;
constexpr int kToggleEvery = 66;

struct Kitchen {
  Room room;
  std::vector<LockerObject*> lockers;
  std::vector<CellDoorHandler*> cells;
  std::vector<SwitcherObject*> switchers;
  std::vector<Interactable*> props;

  Kitchen() {
    World& w = room.world;
    for (int i = 0; i < kCupboards + kDrawers; ++i) {
      bool swinging = i < kCupboards;
      Vec3 at{2.0f + 2.3f * static_cast<float>(i % 16), swinging ? 16.0f : 8.0f + 4.0f * static_cast<float>(i / 16 - 1), 0};
      auto& o = w.createObject("Cupboard" + std::to_string(i));
      o.node().setPosition(at);
      o.addComponent<SpriteView>().sprite = boxSprite(2, 3);
      o.addComponent<BoxCollider>().setSize({2, 3});
      auto& l = o.addComponent<LockerObject>();
      l.isAngleBased = swinging;
      l.rotationAngleY = 110;
      if (!swinging) {
        auto& closed = w.createObject("Closed", &o.node());
        closed.addComponent<SpriteView>().sprite = boxSprite(2, 1);
        auto& open = w.createObject("Open", &o.node());
        open.addComponent<SpriteView>().sprite = boxSprite(2, 1.4f);
        l.CloseStateImage = Ref<SceneObject>(&closed);
        l.OpenStateImage.emplace_back(&open);
      }
      PlacingObjectData& shelf = room.area("Shelf" + std::to_string(i), at, {1.8f, 0.6f}, {{-0.6f, 0, 0}, {0, 0, 0}, {0.6f, 0, 0}});
      for (int k = 0; k < 3; ++k) {
        Interactable& prop = room.item("Prop", {0, 0, 0}, 0.4f);
        prop.node().setParent(shelf.arrayOfPoints[static_cast<size_t>(k)].get(), false);
        prop.ChildOfPAO = true;
        props.push_back(&prop);
      }
      l.arrayOfAreaUnderConsidration.emplace_back(shelf.object().getComponent<Collider>());
      lockers.push_back(&l);
    }
    for (int i = 0; i < kCells; ++i) {
      auto& o = w.createObject("Cell" + std::to_string(i));
      o.node().setPosition({8.0f + 12.0f * static_cast<float>(i), 2, 0});
      auto& c = o.addComponent<CellDoorHandler>();
      auto& gate = w.createObject("Gate", &o.node());
      gate.addComponent<SpriteView>().sprite = boxSprite(3, 4.3f);
      c.Gate = Ref<SceneObject>(&gate);
      for (auto [name, ref] : {std::pair{"Shut", &c.CloseState}, std::pair{"Open", &c.OpenState}}) {
        auto& box = w.createObject(name, &o.node());
        box.addComponent<BoxCollider>().setSize({2.8f, 3.8f});
        *ref = Ref<Collider>(box.getComponent<Collider>());
      }
      c.Redight = Ref<SceneObject>(&w.createObject("Red", &o.node()));
      c.GreenLight = Ref<SceneObject>(&w.createObject("Green", &o.node()));
      cells.push_back(&c);
    }
    for (int i = 0; i < kSwitchers; ++i) {
      auto& o = w.createObject("Lamp" + std::to_string(i));
      o.node().setPosition({3.0f + 4.5f * static_cast<float>(i), 22, 0});
      o.addComponent<SpriteView>().sprite = boxSprite(1, 1);
      o.addComponent<BoxCollider>().setSize({1, 1});
      auto& glow = w.createObject("Glow", &o.node());
      glow.addComponent<SpriteView>().sprite = boxSprite(3, 3);
      glow.setActive(false);
      auto& s = o.addComponent<SwitcherObject>();
      s.arrayOfToTurnOn.emplace_back(&glow);
      switchers.push_back(&s);
    }
    room.frames(2);
    for (Interactable* p : props) require(!p->isAllowToDrag, "kitchen: every prop starts locked");
  }

  void toggleAll(bool open) {
    for (LockerObject* l : lockers) l->setCurrentState(open ? lockerState::open : lockerState::close);
    for (CellDoorHandler* c : cells) {
      if (open) c->UnlockCell();
      else c->LockCell();
      c->isOpen = open;
    }
    for (SwitcherObject* s : switchers) {
      Vec3 p = s->node().position();
      s->Tapped(p);
      s->Up();
    }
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
    k.room.world.frame(1 / 60.0f);
  });
  if (moving) {
    // Ten toggles: the last one (frame 594) closed everything, which locks at once.
    require(!open, "kitchen: the last toggle closed the doors");
    for (Interactable* p : k.props) require(!p->isAllowToDrag, "kitchen: every prop is locked behind a closing door");
    k.toggleAll(true);
    k.room.frames(70);
    for (Interactable* p : k.props) require(p->isAllowToDrag, "kitchen: every prop is free once every door is open");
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
  std::printf("doors_moving_frame_mean: %.3f us\n", moving.mean);
  std::printf("doors_moving_frame_p99: %.3f us\n", moving.p99);
  std::printf("doors_idle_frame_mean: %.3f us\n", idle.mean);
  std::printf("doors_idle_frame_p99: %.3f us\n", idle.p99);
  return 0;
}
