// Every room, played by a child's random touches, left by each of its ways out (its exit door, the
// settings' rooms and home buttons, the back key, quitting the game) and entered again: every
// object the room memory keeps is as it was left, field by field, before the first frame and
// still after the opening cover.
#include <gtest/gtest.h>

#include "furniture/door_scripts.h"
#include "memory/memory_room.h"
#include "menus/setting_popup.h"
#include "platform/memory/room_tracker.h"

namespace playrooms::memory_test {
namespace {

enum class WayOut { Door, RoomsButton, HomeButton, BackKey, Quit };

const char* nameOf(WayOut w) {
  switch (w) {
    case WayOut::Door: return "Door";
    case WayOut::RoomsButton: return "RoomsButton";
    case WayOut::HomeButton: return "HomeButton";
    case WayOut::BackKey: return "BackKey";
    case WayOut::Quit: return "Quit";
  }
  return "";
}

struct Trip {
  RoomInfo room;
  WayOut way;
};

std::vector<Trip> trips() {
  std::vector<Trip> out;
  for (const RoomInfo& r : kRooms)
    for (WayOut w : {WayOut::Door, WayOut::RoomsButton, WayOut::HomeButton, WayOut::BackKey, WayOut::Quit})
      if (w != WayOut::Door || r.index <= 5) out.push_back({r, w});  // the loop of exit doors
  return out;
}

std::string tripName(const ::testing::TestParamInfo<Trip>& info) {
  return std::string(info.param.room.name) + "_" + nameOf(info.param.way);
}

class RoomRoundTrip : public ::testing::TestWithParam<Trip> {};

// Leaves the room by `way`; true once it has been replaced by another scene.
bool leave(Session& s, WayOut way) {
  World& w = s.world();
  const int room = w.activeSceneIndex;
  switch (way) {
    case WayOut::Door: {
      auto doors = w.findComponents<DoorScripts>();
      if (doors.empty()) return false;
      doors.front()->openTheDoor();
      s.frames(2);
      doors.front()->GoToNextScene();
      break;
    }
    case WayOut::RoomsButton: SettingPopup::onMainCamera(w)->SelectionScene(); break;
    case WayOut::HomeButton: SettingPopup::onMainCamera(w)->HomeBtn(); break;
    case WayOut::BackKey: w.input().queueEscape(); break;
    case WayOut::Quit: return true;
  }
  for (int i = 0; i < 12 * 60 && w.activeSceneIndex == room; ++i) s.frames(1);
  return w.activeSceneIndex != room;
}

TEST_P(RoomRoundTrip, EveryKeptFieldIsBackAsItWasLeft) {
  const Trip trip = GetParam();
  TestFolder folder;
  const std::string prefs = folder / "prefs.json";
  std::map<std::string, json> left;
  size_t changed = 0;
  {
    Session s(prefs);
    ASSERT_EQ(s.load(trip.room.index), "");
    s.run(1.6f);  // the opening cover
    s.randomPlay(1000u + static_cast<uint32_t>(trip.room.index), 60);
    ASSERT_EQ(s.world().activeSceneIndex, trip.room.index) << "random play left the room";
    ASSERT_TRUE(s.untilCalm()) << "the room never came to rest";
    left = rememberedState(s.world());
    ASSERT_TRUE(leave(s, trip.way)) << "the room was not left";
    if (trip.way != WayOut::Quit) {
      // Straight back, as the room choice would lead there.
      ASSERT_EQ(s.load(trip.room.index), "");
      auto back = rememberedState(s.world());
      auto diff = differences(left, back);
      EXPECT_TRUE(diff.empty()) << "before the first frame:\n" << ::testing::PrintToString(diff);
      s.run(2.0f);
      diff = differences(left, rememberedState(s.world()));
      EXPECT_TRUE(diff.empty()) << "after the cover:\n" << ::testing::PrintToString(diff);
      for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    changed = s.world().system<RoomMemory>().saves();
  }
  EXPECT_GT(changed, 0u) << "play changed nothing the room memory keeps";
  if (trip.way != WayOut::Quit) return;
  // A new session: the game started again on the same profile.
  Session again(prefs);
  ASSERT_EQ(again.load(trip.room.index), "");
  auto diff = differences(left, rememberedState(again.world()));
  EXPECT_TRUE(diff.empty()) << "after a restart:\n" << ::testing::PrintToString(diff);
  for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomRoundTrip, ::testing::ValuesIn(trips()), tripName);

}  // namespace
}  // namespace playrooms::memory_test
