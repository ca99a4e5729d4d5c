// A child's random play through the whole game, rooms' ways out included: touches anywhere (the
// game's own buttons too), drags, cancels and now and then the back key, from the menu on. After
// every scene change no hold on the touch is left over, and in every room reached a press on a
// draggable item lifts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "input/touch_claims.h"
#include "platform/device/device.h"
#include "support/game_session.h"

namespace playrooms {
namespace {

using testing_support::GameSession;

constexpr int kFirstRoom = 3;

class Child {
 public:
  explicit Child(uint32_t seed) : state_(seed) {}
  float next(float lo, float hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>((state_ >> 8) % 10000) / 10000.0f;
  }

 private:
  uint32_t state_;
};

struct SoakRun {
  int sceneChanges = 0;
  uint64_t lastClaimBefore = 0;  // the newest claim of the scene that just went
  std::set<int> roomsChecked;
};

// Checks the scene just entered.
void checkAfterSceneChange(GameSession& s, SoakRun& run) {
  ++run.sceneChanges;
  const int scene = s.scene();
  // The new scene may hold the touch for its own start (a bar sliding shut, characters taking
  // their seats); nothing of the scene before may.
  for (const TouchClaims::Entry& e : TouchClaims::of(s.world).entries())
    EXPECT_GT(e.id, run.lastClaimBefore) << "a " << e.purpose << " hold outlived its scene, now in " << scene;
  if (scene < kFirstRoom || !s.enterRoom(scene, 3)) return;
  if (s.scene() != scene) return;  // it went on again at once
  Interactable* item = s.itemOnScreen();
  if (!item) return;
  s.down(s.middleOf(*item));
  EXPECT_EQ(s.held(), &item->object()) << "a press in room " << scene << " lifts " << item->object().path();
  s.up();
  run.roomsChecked.insert(scene);
}

SoakRun soak(uint32_t seed, double seconds) {
  GameSession s(0);
  Child child(seed);
  SoakRun run;
  Ref<SceneObject> marker;
  auto mark = [&] {
    for (SceneObject* root : s.world.rootObjects())
      if (!root->surviveSceneLoad) return Ref<SceneObject>(root);
    return Ref<SceneObject>();
  };
  marker = mark();
  bool fingerDown = false;
  double t = 0;
  while (t < seconds && !Device::quitRequested()) {
    float r = child.next(0, 1);
    if (!fingerDown) {
      if (r < 0.03f) {
        s.escape();
      } else if (r < 0.5f) {
        s.down({child.next(0, 1280), child.next(0, 720)});
        fingerDown = true;
      } else {
        s.seconds(child.next(0, 0.4f));
      }
    } else if (r < 0.6f) {
      s.move({child.next(0, 1280), child.next(0, 720)});
    } else if (r < 0.95f) {
      s.up();
      fingerDown = false;
    } else {
      s.world.input().queueCancel(0);
      s.frame();
      fingerDown = false;
    }
    t = s.world.time().realtime;
    for (const TouchClaims::Entry& e : TouchClaims::of(s.world).entries())
      if (marker) run.lastClaimBefore = std::max(run.lastClaimBefore, e.id);
    if (!marker) {  // the scene changed under the child's hands
      if (fingerDown) {
        s.up();
        fingerDown = false;
      }
      s.seconds(0.1);
      checkAfterSceneChange(s, run);
      marker = mark();
    }
  }
  return run;
}

TEST(WaysOutSoak, EverySceneChangeLeavesTheTouchFree) {
  std::set<int> rooms;
  int changes = 0;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    SoakRun run = soak(seed, 240);
    changes += run.sceneChanges;
    rooms.insert(run.roomsChecked.begin(), run.roomsChecked.end());
  }
  EXPECT_GT(changes, 20) << "the play should leave scenes often";
  EXPECT_GE(rooms.size(), 3u) << "the play should reach several rooms";
}

}  // namespace
}  // namespace playrooms
