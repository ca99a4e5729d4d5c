// Every way out of a room, taken while a finger is busy in it, leaves every later room playable:
// an item held, a drop still settling or a pan in progress when the room goes must not leave a
// hold on the touch behind. In the next room an item lifts at a press and the background pans.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "input/camera_controller.h"
#include "input/touch_claims.h"
#include "platform/core/sprite_view.h"
#include "platform/ads/simulated_ads_service.h"
#include "support/game_session.h"

namespace playrooms {
namespace {

using testing_support::GameSession;

enum class Way { BackKey, Home, Rooms, Restart, ExitDoor, AdOverLoading, LoadingHandOver };
enum class Moment { Held, Settling, Panning };

constexpr int kMenu = 0, kLoading = 1, kSelection = 2, kBathroom = 3, kKitchen = 4, kCell = 5, kGarden = 6;

struct Row {
  const char* name;
  int room;      // where the moment happens
  Way way;
  Moment moment;
  int nextRoom;  // the room played after it
};

std::string describe(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

// The room choice's card of a room, by its build index.
const char* cardOf(int room) {
  static const char* const kCards[] = {"", "", "", "Bathroom", "Kitchen", "Cell", "Garden", "Bedroom", "Study", "Cafe"};
  return room >= 3 && room <= 9 ? kCards[room] : "";
}

class WaysOut : public ::testing::TestWithParam<Row> {
 protected:
  std::optional<GameSession> game;
  Interactable* busyItem = nullptr;
  bool fingerDown = false;

  GameSession& s() { return *game; }

  // The finger goes to work: it holds an item, lets one go high in the air so that it is still
  // falling, or drags the background.
  void startMoment(Moment m) {
    if (m == Moment::Panning) {
      std::optional<Vec2> spot = s().emptySpot();
      ASSERT_TRUE(spot) << "no empty spot to pan from";
      s().down(*spot);
      s().move({spot->x - 60, spot->y});
      fingerDown = true;
      return;
    }
    busyItem = s().itemOnScreen();
    ASSERT_NE(busyItem, nullptr) << "no item to pick up in scene " << s().scene();
    Vec2 at = s().middleOf(*busyItem);
    s().down(at);
    ASSERT_EQ(s().held(), &busyItem->object());
    s().move({at.x + 20, std::min(at.y + 200, 650.0f)});
    if (m == Moment::Settling) {
      s().up();
      s().seconds(0.06);  // past the release wait: the drop has begun
      ASSERT_TRUE(busyItem->isSettling()) << busyItem->object().path() << " landed at once";
    } else {
      fingerDown = true;
    }
  }

  void openSettingsAndPress(const char* button) {
    s().press("/Canvas/Safe/Settings");
    s().press(std::string("/Canvas/Safe/SettingsPopup/Card/") + button);
  }

  // Takes the way out with the moment in progress; returns once the room has gone.
  // An object of the scene now on screen, which goes with it.
  Ref<SceneObject> sceneMarker() {
    for (SceneObject* root : s().world.rootObjects())
      if (!root->surviveSceneLoad) return Ref<SceneObject>(root);
    ADD_FAILURE() << "scene " << s().scene() << " has nothing of its own";
    return {};
  }

  void leave(const Row& row) {
    Ref<SceneObject> roomMarker = sceneMarker();
    switch (row.way) {
      case Way::BackKey:
        startMoment(row.moment);
        s().escape();
        break;
      case Way::Home:
      case Way::Rooms:
      case Way::Restart:
      case Way::AdOverLoading:
        if (row.moment == Moment::Settling) startMoment(row.moment);  // the finger is free again
        if (row.way == Way::AdOverLoading) GameManager::Instance(s().world).ads = 2;  // the next loading screen shows one
        openSettingsAndPress(row.way == Way::Home ? "Home" : row.way == Way::Restart ? "Restart" : "Rooms");
        if (row.moment != Moment::Settling) startMoment(row.moment);
        break;
      case Way::ExitDoor: {
        SceneObject* door = s().world.findByPath("/Kitchen/ExitDoor/Shut");
        ASSERT_NE(door, nullptr);
        ASSERT_NE(door->getComponent<SpriteView>(), nullptr);
        s().tap(s().onScreen(door->getComponent<SpriteView>()->worldBounds().center));
        s().seconds(0.5);
        s().press("/Canvas/Safe/Next");
        // The room goes about 2 s after Next: a drop let go 1.7 s after it is still settling then.
        if (row.moment == Moment::Settling) s().seconds(1.7);
        startMoment(row.moment);
        break;
      }
      case Way::LoadingHandOver: {
        // Out by the rooms button to the room choice, a room chosen, and a finger put down on
        // the loading screen that stays down as it hands over.
        openSettingsAndPress("Rooms");
        ASSERT_TRUE(s().until([&] { return s().scene() == kSelection; }, 15));
        s().seconds(1);
        s().press("/Canvas/Safe/Rooms/Garden");
        ASSERT_TRUE(s().until([&] { return s().scene() == kLoading; }, 5));
        s().seconds(1);
        roomMarker = sceneMarker();
        s().down({640, 360});
        s().move({600, 360});
        fingerDown = true;
        break;
      }
    }
    // The moment is still going on when the room goes.
    bool busyToTheEnd = true;
    ASSERT_TRUE(s().until(
        [&] {
          if (!roomMarker) return true;
          if (row.moment == Moment::Held) busyToTheEnd = busyToTheEnd && s().held();
          if (row.moment == Moment::Settling) busyToTheEnd = busyToTheEnd && busyItem && busyItem->isSettling();
          if (row.moment == Moment::Panning) busyToTheEnd = busyToTheEnd && s().world.input().pointerHeld();
          return false;
        },
        10))
        << "the room was never left";
    EXPECT_TRUE(busyToTheEnd) << "the moment ended before the room went";
  }

  // From wherever the way out led, on to the next room.
  void goTo(int room) {
    if (fingerDown) {
      s().seconds(0.3);
      s().up();  // lifted in the next scene, over whatever is there
      fingerDown = false;
    }
    ASSERT_TRUE(s().until([&] { return s().scene() != kLoading; }, 10));
    if (s().scene() == kMenu) {
      s().seconds(1);
      s().press("/Canvas/Safe/Play");

      ASSERT_TRUE(s().until([&] { return s().scene() == kSelection; }, 15));
    }
    if (s().scene() == kSelection) {
      s().seconds(1);
      s().press(std::string("/Canvas/Safe/Rooms/") + cardOf(room));
    }
    ASSERT_TRUE(s().enterRoom(room, 20)) << "never reached room " << room << ", at " << s().scene();
  }

  void expectPlayable() {
    EXPECT_TRUE(TouchClaims::of(s().world).entries().empty()) << "a hold outlived its room";
    EXPECT_FALSE(ItemMover::stop(s().world));
    EXPECT_FALSE(CameraController::stop(s().world));

    Interactable* item = s().itemOnScreen();
    ASSERT_NE(item, nullptr);
    s().down(s().middleOf(*item));
    EXPECT_EQ(s().held(), &item->object()) << "a press lifts an item";
    s().up();
    s().seconds(1.5);

    CameraController* camera = CameraController::shared(s().world).instance.get();
    ASSERT_NE(camera, nullptr);
    if (camera->maximum_CameraX - camera->minimum_CameraX < 0.5f) return;  // a room no wider than the view
    std::optional<Vec2> spot = s().emptySpot();
    ASSERT_TRUE(spot);
    float before = camera->node().position().x;
    float towards = before > camera->minimum_CameraX + 0.5f ? 1.0f : -1.0f;  // drag right to look left
    s().down(*spot);
    for (int i = 1; i <= 5; ++i) s().move({spot->x + towards * 40.0f * static_cast<float>(i), spot->y});
    s().up();
    EXPECT_NE(camera->node().position().x, before) << "a drag on the background pans";
  }
};

TEST_P(WaysOut, LeaveTheNextRoomPlayable) {
  const Row& row = GetParam();
  if (row.way == Way::AdOverLoading) {
    // The ad manager comes with the menu: the game is played from its start.
    game.emplace(kMenu);
    ASSERT_NO_FATAL_FAILURE(goTo(row.room));
  } else {
    game.emplace(row.room);
    ASSERT_TRUE(s().enterRoom(row.room));
  }
  leave(row);
  goTo(row.nextRoom);
  if (row.way == Way::AdOverLoading) {
    EXPECT_TRUE(s().sawAd) << "no ad covered the screen on the way";
  }
  expectPlayable();
}

constexpr Row kRows[] = {
    {"BackKeyHeld", kBathroom, Way::BackKey, Moment::Held, kGarden},
    {"BackKeySettling", kBathroom, Way::BackKey, Moment::Settling, kGarden},
    {"BackKeyPanning", kGarden, Way::BackKey, Moment::Panning, kGarden},
    {"HomeHeld", kBathroom, Way::Home, Moment::Held, kGarden},
    {"HomeSettling", kBathroom, Way::Home, Moment::Settling, kGarden},
    {"HomePanning", kGarden, Way::Home, Moment::Panning, kGarden},
    {"RoomsHeld", kBathroom, Way::Rooms, Moment::Held, kGarden},
    {"RoomsSettling", kBathroom, Way::Rooms, Moment::Settling, kGarden},
    {"RoomsPanning", kGarden, Way::Rooms, Moment::Panning, kGarden},
    // The restart button reloads the room at once: the one finger that presses it can only have
    // let something go just before.
    {"RestartSettling", kGarden, Way::Restart, Moment::Settling, kGarden},
    {"ExitDoorHeld", kKitchen, Way::ExitDoor, Moment::Held, kCell},
    {"ExitDoorSettling", kKitchen, Way::ExitDoor, Moment::Settling, kCell},
    {"ExitDoorPanning", kKitchen, Way::ExitDoor, Moment::Panning, kCell},
    {"AdOverLoadingHeld", kBathroom, Way::AdOverLoading, Moment::Held, kGarden},
    {"AdOverLoadingSettling", kBathroom, Way::AdOverLoading, Moment::Settling, kGarden},
    {"AdOverLoadingPanning", kGarden, Way::AdOverLoading, Moment::Panning, kGarden},
    {"LoadingHandOverPanning", kBathroom, Way::LoadingHandOver, Moment::Panning, kGarden},
};
INSTANTIATE_TEST_SUITE_P(Rooms, WaysOut, ::testing::ValuesIn(kRows), describe);

}  // namespace
}  // namespace playrooms
