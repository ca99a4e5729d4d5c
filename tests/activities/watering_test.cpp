// Watering through frames: the tap fills the can standing under it and splashes the ground
// otherwise; the can over the bed tilts, pours and grows the flower of a closed bed; a can taken
// away mid-tilt never pours.
#include <gtest/gtest.h>

#include "activities/garden_room.h"

namespace playrooms::testing {
namespace {

// Runs the can, the tap and the bed together through frames and checks levels, tilt, splash and
// flower against the time passed. SetUp builds the garden, then the can, then the tap, because
// each step uses what the one before has made. Tests move the can by setting its position or
// parent and not by dragging, so the contact of the spout with the bed and the can's place under
// the tap are the only things that start or stop the water.
class WateringTest : public GardenRoom {
 protected:
  void SetUp() override {
    GardenRoom::SetUp();
    buildGarden();
    wateringCan({2, -3});
    waterTap();
  }
  // A full press and release, and each one switches the tap over: the first turns it on, the next
  // turns it off.
  void pressTap() {
    down(kTap);
    up();
  }
  std::vector<std::string> played(const std::string& action) {
    std::vector<std::string> out;
    // Goes through all records since the start of the test, in order, and keeps the part after the
    // last slash. A name without a slash is kept whole, as npos + 1 wraps to 0.
    for (const auto& r : world.system<AudioSystem>().records())
      if (r.action == action) out.push_back(r.clip.substr(r.clip.rfind('/') + 1));
    return out;
  }
  bool loopRunning() { return sound->loopSource->isPlaying(); }
  float tilt() { return can->CanToRotate->node().eulerAngles().z; }
  void overBed(bool over) {
    // The offset cancels that of the spout, (0.6, -0.4), so the can at (-0.6, -1.6) holds its
    // trigger at the bed's centre (0, -2).
    can->node().setPosition(over ? Vec3{kBed.x - 0.6f, kBed.y + 0.4f, 0} : Vec3{2, -3, 0});
  }
};

TEST_F(WateringTest, TheRunningTapFillsTheCanUnderItAndSplashesTheGroundBesideIt) {
  pressTap();
  EXPECT_TRUE(tapCorner->isTurned);
  EXPECT_TRUE(loopRunning()) << "running water loops while the tap is on";
  EXPECT_EQ(played("oneShot").size(), 1u) << "a click on the press";
  runSeconds(2);
  EXPECT_NEAR(splash().x, 0.2f, 0.01f) << "water on the ground with no can under the tap";
  EXPECT_EQ(lowerLevel(), 0);

  standCanUnderTap(true);
  frame();
  EXPECT_EQ(stream().localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(can->IsFilling);
  Vec3 splashWhileFilling = splash();
  // The can fills at about 0.1 per second, so 6.65 s bring the lower layer to 0.66. The 0.8 s that
  // follow add about 0.08, enough to top up the lower layer and bring the upper one to its 0.07.
  runSeconds(6.65f);
  EXPECT_NEAR(lowerLevel(), 0.66f, 0.01f);
  EXPECT_EQ(splash(), splashWhileFilling) << "no splash while the can takes the water";
  runSeconds(0.8f);
  EXPECT_GE(upperLevel(), 0.07f);
  EXPECT_FALSE(can->IsFilling) << "full";
  runSeconds(0.5f);
  EXPECT_GT(splash().x, splashWhileFilling.x) << "a full can overflows onto the ground";

  // Sets up a half-filled can that is still filling, since the one before was full and would have
  // had nothing to stop.
  fill(0.3f, 0);
  can->IsFilling = true;
  standCanUnderTap(false);
  frame();
  EXPECT_EQ(stream().localScale(), (Vec3{1, 2, 1}));
  EXPECT_FALSE(can->IsFilling) << "taking the can away stops the filling at once";
  runSeconds(1);
  EXPECT_NEAR(lowerLevel(), 0.3f, 0.01f) << "the level reached stays";

  pressTap();
  EXPECT_FALSE(tapCorner->isTurned);
  EXPECT_FALSE(loopRunning());
  // Far longer than the splash needs to shrink away. The lower limit of -0.01 shows that it stops
  // at the first step past 0.
  runSeconds(12);
  EXPECT_LE(splash().x, 0) << "the splash dries while the tap is off";
  EXPECT_GT(splash().x, -0.01f);
}

TEST_F(WateringTest, APressMeantForTheUiNeverTurnsTheTap) {
  struct Case {
    const char* what;
    bool forUi;
    bool overUi;
  };
  for (const Case& c : {Case{"the settings popup covers the garden", true, false},
                        Case{"a button lies over the tap", false, true}}) {
    SCOPED_TRACE(c.what);
    GameManager::Instance(world).ForUI = c.forUi;
    // The capture is by value because the function stays installed after the loop, when c no
    // longer exists.
    world.input().pointerOverUiTest = [c](Vec2) { return c.overUi; };
    pressTap();
    EXPECT_FALSE(tapCorner->isTurned);
    EXPECT_TRUE(played("oneShot").empty());
  }
  // Both blocks are lifted before the last press, which proves that they alone had kept the tap
  // off.
  GameManager::Instance(world).ForUI = false;
  world.input().pointerOverUiTest = nullptr;
  pressTap();
  EXPECT_TRUE(tapCorner->isTurned) << "a press on the tap itself still works";
}

TEST_F(WateringTest, TheCanOverTheBedTiltsPoursAndGrowsOnlyAClosedBedsFlower) {
  struct Case {
    const char* what;
    bool ready;
    float lower;
    bool grows;
  };
  const Case cases[] = {
      {"full can over the closed bed", true, 0.5f, true},
      {"full can over a bed not closed yet", false, 0.5f, false},
      {"empty can over the closed bed", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bed->isReady = c.ready;
    // The cases share one bed and one can, so the flower and the levels are put back before each.
    flower->node().setLocalScale({0.1f, 0.1f, 1});
    fill(c.lower, 0);
    overBed(true);
    // The tilt ends between 0.45 and 0.6 s after the can arrives, and the checks on both sides of
    // that show that pouring waits for it.
    runSeconds(0.45f);
    EXPECT_FALSE(can->IsEmpty) << "nothing pours during the tilt";
    runSeconds(0.15f);
    EXPECT_NEAR(tilt(), 45, 0.5f);
    if (c.lower > 0) {
      EXPECT_TRUE(can->IsEmpty);
      EXPECT_TRUE(can->waterParticles->isPlaying());
    } else {
      EXPECT_FALSE(can->waterParticles->isPlaying()) << "an empty can stops its water at once";
    }
    // Two seconds drain about 0.2 from the can and add about 0.2 to the flower. The tolerance of
    // 0.02 leaves room for the pouring done before this wait.
    runSeconds(2);
    EXPECT_NEAR(lowerLevel(), c.lower > 0 ? c.lower - 0.2f : 0, 0.02f) << "the can drains whatever the bed";
    if (c.grows) EXPECT_NEAR(flower->node().localScale().x, 0.3f, 0.02f);
    // An empty can pours for the one physics step before its frame finds it drained.
    else EXPECT_NEAR(flower->node().localScale().x, 0.1f, 0.1f * world.time().fixedDeltaTime + 1e-5f);
    overBed(false);
    runSeconds(0.6f);
    EXPECT_FALSE(can->IsEmpty);
    EXPECT_FALSE(spout->isTriggered);
    EXPECT_NEAR(tilt(), 0, 0.5f) << "taken away, the can rights itself";
  }
}

TEST_F(WateringTest, ACanTakenAwayDuringTheTiltNeverPoursInTheAir) {
  fill(0.5f, 0.07f);
  overBed(true);
  // Half-way through the tilt, before any water may pour. The full second after it is longer than
  // a whole tilt, so a pour that was still pending would have started.
  runSeconds(0.25f);
  overBed(false);
  runSeconds(1);
  EXPECT_FALSE(can->IsEmpty);
  EXPECT_FALSE(can->waterParticles->isPlaying());
  EXPECT_FLOAT_EQ(upperLevel(), 0.07f) << "no water lost";
  EXPECT_NEAR(tilt(), 0, 0.5f);
}

}  // namespace
}  // namespace playrooms::testing
