// The garden's cycle through touches: the shovel digs the untouched bed, a seed bag sows into the
// hole, the shovel closes it, and only then does watering grow the flower. Tools let go anywhere
// else, or on a bed not ready for them, change nothing.
#include <gtest/gtest.h>

#include "activities/garden_room.h"

namespace playrooms::testing {
namespace {

// Adds to GardenRoom the checks shared by the tests below: which tool areas are on, whether the
// log holds errors, and whether a refused tool is released on time. water() drives growth
// directly, without running frames.
class GardenTest : public GardenRoom {
 protected:
  // Compares all three areas, so each call pins down a whole stage: true, false, false is
  // untouched; false, true, false is dug; false, false, true is sown; all false is finished.
  bool areasAre(bool dig, bool seed, bool afterDig) {
    return bed->DigArea->enabled() == dig && bed->SeedArea->enabled() == seed && bed->AfterDigArea->enabled() == afterDig;
  }
  void expectNoErrors() {
    for (const auto& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
  // A tool let go at `to` is held for 0.5 s, then free; the bed is as it started.
  void expectFreedAfterHalfASecond(Interactable& tool, Vec2 to) {
    // Read before the drag, because the touch has to start where the tool now lies.
    Vec3 p = tool.node().position();
    drag({p.x, p.y}, to, 0);
    // The two checks fall at 0.4 s and 0.7 s, on either side of the half second, with room for
    // frame rounding.
    runSeconds(0.4f);
    EXPECT_FALSE(tool.isAllowToDrag);
    runSeconds(0.3f);
    EXPECT_TRUE(tool.isAllowToDrag);
    EXPECT_FALSE(bed->isDigged || bed->isSeeded || bed->isReady);
    EXPECT_TRUE(areasAre(true, false, false));
    EXPECT_TRUE(shown(2));
  }
  // The growth step run as often as the given seconds of physics steps hold.
  void water(float seconds) {
    // Adding 0.5 rounds to the nearest count, so a quotient of 99.99 gives 100 steps rather than
    // 99.
    for (int i = 0; i < static_cast<int>(seconds / world.time().fixedDeltaTime + 0.5f); ++i) bed->FlowerGrowing();
  }
};

TEST_F(GardenTest, DigSowAndCloseMoveTheBedThroughItsStagesAtTheGivenTimes) {
  buildGarden();
  Interactable& bag = seedBag("Bag", {5, -3}, 2);

  // In every frame of both digs the bed shows exactly one of its looks.
  auto looks = [this] { return int(shown(1)) + int(shown(2)) + int(shown(3)); };
  // Checks after every frame, since a look missing or doubled for a single frame would slip past a
  // check at the end. A failed ASSERT leaves only this lambda; the test itself goes on.
  auto runWatchingTheBed = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) {
      frame();
      ASSERT_EQ(looks(), 1) << "at " << world.time().time << " s the bed shows " << looks() << " looks";
    }
  };
  letGoOnBed(*shovel);
  runWatchingTheBed(0.1f);
  EXPECT_FALSE(shovel->isAllowToDrag) << "the shovel is held from the moment the drop starts";
  // The waits add up from the drop: 1.45 s here, then 1.75, 2.8 and 3.25 s. Changing one of them
  // shifts all the later checks.
  runWatchingTheBed(1.35f);
  EXPECT_TRUE(bed->isDigged);
  EXPECT_TRUE(shown(2)) << "the untouched look stays until the third move starts";
  runWatchingTheBed(0.3f);
  EXPECT_TRUE(shown(3)) << "the hole shows as the soil comes up on the blade";
  runWatchingTheBed(1.05f);
  EXPECT_TRUE(areasAre(true, false, false)) << "the areas change only at the end of the dig";
  runWatchingTheBed(0.45f);
  EXPECT_TRUE(areasAre(false, true, false));
  EXPECT_TRUE(shovel->isAllowToDrag);
  EXPECT_EQ(shovel->object().getComponent<SpriteView>()->sortingOrder, 8);
  EXPECT_NE(shovel->node().root().object().tag, "MudArea") << "the shovel leaves the bed once its area is off";
  runSeconds(0.5f);

  letGoOnBed(bag);
  runSeconds(3.2f);
  EXPECT_TRUE(bed->isSeeded);
  EXPECT_EQ(flowerPicture(), "sprites/sprout") << "the picture changes only when the bag has righted itself";
  // The sowing is checked at 3.2 s and again at 3.8 s, so the change of picture must fall between
  // the two.
  runSeconds(0.6f);
  EXPECT_EQ(flowerPicture(), "flowers/yellow") << "bag 2 sows the third picture";
  EXPECT_TRUE(areasAre(false, false, true));
  EXPECT_TRUE(bag.isAllowToDrag);
  runSeconds(0.5f);

  // The same shovel goes to the same bed again, from wherever it came to rest. Only the bed's
  // stage makes this visit close the hole.
  Vec3 s = shovel->node().position();
  drag({s.x, s.y}, kBed, 0);
  runWatchingTheBed(2.0f);
  EXPECT_TRUE(shown(3)) << "the hole stays open until the soil goes back at the fourth move";
  runWatchingTheBed(0.8f);
  EXPECT_TRUE(bed->isReady) << "the second visit closes the hole rather than digging again";
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(3));
  EXPECT_TRUE(areasAre(false, false, false)) << "no tool can land on the finished bed";
  EXPECT_TRUE(shovel->isAllowToDrag);
  EXPECT_FALSE(ItemMover::stop(world)) << "the shovel has come to rest: the next pick-up may start";
  expectNoErrors();
}

TEST_F(GardenTest, AShovelLetGoOnTheGrassIsFreeAgainAfterHalfASecond) {
  buildGarden();
  expectFreedAfterHalfASecond(*shovel, {6, -3});
}

TEST_F(GardenTest, ABagOnTheUntouchedBedDoesNotSowAndIsFreeAgainAfterHalfASecond) {
  buildGarden();
  expectFreedAfterHalfASecond(seedBag("Bag", {5, -3}, 0), kBed);
}

TEST_F(GardenTest, ABagWithNoPictureStillFinishesTheSowingAndTheValidatorNamesIt) {
  buildGarden();
  // The bed has three pictures, numbered 0 to 2, so 7 is past the end.
  Interactable& bag = seedBag("Bag", {5, -3}, 7);
  std::vector<CheckProblem> problems;
  for (const TypeCheck& run : bag.object().getComponent<SeedBag>()->type().checks) run(*bag.object().getComponent<SeedBag>(), problems);
  // An ASSERT, because the lines below read problems[0] and need it to exist.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].field, "numberOfBag");
  EXPECT_NE(problems[0].message.find("/Bed's FlowerImage (size 3)"), std::string::npos) << problems[0].message;

  // Puts the bed by hand into the stage a finished dig leaves, with only the seed area on, so the
  // sowing can be tested alone.
  bed->isDigged = true;
  bed->DigArea->setEnabled(false);
  bed->SeedArea->setEnabled(true);
  letGoOnBed(bag);
  runSeconds(4);
  EXPECT_EQ(flowerPicture(), "sprites/sprout") << "the flower keeps its picture";
  EXPECT_TRUE(areasAre(false, false, true)) << "the shovel can still close the hole";
  EXPECT_TRUE(bag.isAllowToDrag);
  bool named = false;
  for (const auto& line : Log::lines()) named = named || line.text.find("numberOfBag 7 is out of range") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(GardenTest, TheFlowerGrowsOnlyOnAClosedBedUntilItsWidthReachesOne) {
  buildGarden();
  water(2);
  EXPECT_FLOAT_EQ(flower->node().localScale().x, 0.1f) << "no growth before the hole is closed";

  // Sets the flag directly instead of playing the dig. One second of steps then takes the width
  // from 0.1 to 0.2, a rate of 0.1 a second.
  bed->isReady = true;
  water(1);
  EXPECT_NEAR(flower->node().localScale().x, 0.2f, 1e-4);

  // From 0.98 the width needs about 0.2 s to reach 1, so 3 s would carry it to 1.28 if growth did
  // not stop.
  flower->node().setLocalScale({0.98f, 0.5f, 1});
  water(3);
  Vec3 s = flower->node().localScale();
  EXPECT_GT(s.x, 1.0f) << "the last step is applied whole";
  // The overshoot is at most one step's growth, plus a little for float rounding.
  EXPECT_LT(s.x, 1.0f + 0.1f * world.time().fixedDeltaTime + 1e-5f);
  // Both axes grow by the same amount, so the starting gap of 0.98 - 0.5 = 0.48 remains.
  EXPECT_NEAR(s.x - s.y, 0.48f, 1e-4) << "the height keeps its offset from the width";
}

}  // namespace
}  // namespace playrooms::testing
