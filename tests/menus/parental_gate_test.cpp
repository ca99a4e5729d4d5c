// The parental gate before the store, the policy page and the rating prompt: a grown-up who reads
// its question passes in a few seconds; a child's presses, holds and drags with one or two fingers
// never do, not in ten minutes; the back key and the close button shut it and give the scene back.
#include "menus/menu_fixture.h"

#include <algorithm>

#include "menus/parental_gate.h"
#include "menus/setting_popup.h"
#include "platform/core/random.h"
#include "platform/rating/rating_prompt.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace playrooms::test {
namespace {

constexpr const char* kPanel = "/Canvas/Gate/Panel";
constexpr const char* kStore = "market://details?id=com.playrooms.game";

class Gate : public MenuFixture {
 protected:
  // The menu, past its intro, with the gate asked for the store page.
  void askAtTheMenu() {
    Prefs::global().setInt("PolicyOff", 100);
    Prefs::global().setInt("ConsentSet", 0);
    open(0);
    runUntil(2.3);
    tap("/Canvas/Safe/Rate");
    ASSERT_TRUE(gate().asking());
    ASSERT_TRUE(shown(kPanel));
  }
  ParentalGate& gate() { return *world.findComponent<ParentalGate>(); }
  // The centre of the key that shows `number`.
  Vec2 keyShowing(int number) {
    const auto& numbers = gate().keyNumbers();
    auto at = std::find(numbers.begin(), numbers.end(), number);
    if (at == numbers.end()) {
      ADD_FAILURE() << "no key shows " << number;
      return {};
    }
    const UiButton& key = *gate().keys[static_cast<size_t>(at - numbers.begin())];
    return centreOf(key.object().path());
  }
  // A grown-up reads the question and presses its numbers, a little over half a second apart.
  void answerAsAGrownUp() {
    const std::vector<int> answer = gate().answer();
    for (int number : answer) {
      run(0.5);
      tapAt(keyShowing(number));
    }
  }
  // A number that is not the next one asked for.
  int wrongNumber() { return gate().answer()[0] % 9 + 1; }
  int storeOpens() {
    int n = 0;
    for (const ServiceCall& c : ServiceCalls::of("url")) n += c.detail.value("url", "") == kStore;
    return n;
  }
};

TEST_F(Gate, AGrownUpWhoReadsTheQuestionOpensTheStoreOnceWithinTenSeconds) {
  askAtTheMenu();
  const double asked = world.time().realtime;
  const std::string question = object("/Canvas/Gate/Panel/Card/Question")->getComponent<UiText>()->text;
  EXPECT_EQ(question.rfind("For grown-ups: press ", 0), 0u) << question;
  answerAsAGrownUp();
  EXPECT_FALSE(gate().asking());
  EXPECT_LE(world.time().realtime - asked, 10.0);
  EXPECT_EQ(storeOpens(), 1);
  EXPECT_FALSE(shown(kPanel));
  EXPECT_FALSE(gm().ForUI);
  run(1);
  EXPECT_EQ(serviceCalls("url"), 1);
}

TEST_F(Gate, AWrongKeyAsksAnewAndRestsTheKeysLongerAtEachWrongAnswerInARow) {
  askAtTheMenu();
  const double rests[] = {1, 2, 4};
  for (double rest : rests) {
    SCOPED_TRACE(rest);
    tapAt(keyShowing(wrongNumber()));
    EXPECT_TRUE(gate().resting());
    EXPECT_FALSE(gate().keys[0]->interactable) << "the keys draw dimmed while they rest";
    // Presses while resting count for nothing, right or wrong.
    tapAt(keyShowing(gate().answer()[0]));
    run(rest - 0.2);
    EXPECT_TRUE(gate().resting());
    // Closing and asking again does not cut the rest short.
    tap("/Canvas/Gate/Panel/Card/Close");
    tap("/Canvas/Safe/Rate");
    ASSERT_TRUE(gate().asking());
    EXPECT_TRUE(gate().resting());
    run(0.3);
    EXPECT_FALSE(gate().resting());
    EXPECT_TRUE(gate().keys[0]->interactable);
  }
  answerAsAGrownUp();
  EXPECT_EQ(storeOpens(), 1) << "a right answer still passes after wrong ones";
  // Passing forgives the wrong answers: the next wrong key rests the keys 1 s again.
  tap("/Canvas/Safe/Rate");
  tapAt(keyShowing(wrongNumber()));
  run(1.05);
  EXPECT_FALSE(gate().resting());
}

// A small child at the gate for ten minutes: quick taps, long holds and drags, with one finger and
// now and then two, half of them aimed at the big keys, and the back key now and then. Whenever
// the gate closes it is asked again at once, as a child pressing the star again would.
TEST_F(Gate, TenMinutesOfAChildsPressesNeverPass) {
  askAtTheMenu();
  uint32_t state = 19;
  auto next = [&](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  };
  auto somewhere = [&]() -> Vec2 {
    if (next(2) == 0) {  // at a key, a little off its centre
      Vec2 p = centreOf(gate().keys[static_cast<size_t>(next(9))]->object().path());
      return {p.x + static_cast<float>(next(81) - 40), p.y + static_cast<float>(next(81) - 40)};
    }
    return {static_cast<float>(next(1280)), static_cast<float>(next(720))};
  };
  int asked = 1, presses = 0;
  while (world.time().realtime < 600) {
    if (!gate().asking()) {
      ASSERT_FALSE(gm().ForUI) << "the closed gate gives the menu back";
      tap("/Canvas/Safe/Rate");
      ++asked;
    }
    if (next(30) == 0) {
      backKey();
      continue;
    }
    const int fingers = next(10) < 7 ? 1 : 2;
    const int kind = next(10);  // 0..6 tap, 7..8 hold, 9 drag
    const int frames = kind < 7 ? 1 + next(8) : 30 + next(180);
    for (int f = 0; f < fingers; ++f) world.input().queueDown(f, somewhere());
    frame();
    Vec2 drift = somewhere();
    for (int i = 0; i < frames; ++i) {
      if (kind == 9)
        for (int f = 0; f < fingers; ++f) world.input().queueMove(f, drift);
      if (kind == 9 && i % 20 == 19) drift = somewhere();
      frame();
    }
    for (int f = 0; f < fingers; ++f) world.input().queueUp(f);
    frame();
    ++presses;
    run(next(40) / 60.0);
  }
  EXPECT_EQ(serviceCalls("url"), 0) << presses << " presses, asked " << asked << " times";
  EXPECT_GT(presses, 400);
  EXPECT_TRUE(noWarnings());
}

TEST_F(Gate, TheBackKeyClosesTheGateAloneAndGivesTheSceneBack) {
  askAtTheMenu();
  ASSERT_TRUE(gm().ForUI);
  backKey();
  EXPECT_FALSE(gate().asking());
  EXPECT_FALSE(gm().ForUI);
  EXPECT_FALSE(shown("/Canvas/Safe/QuitPanel")) << "the menu never saw that press";
  backKey();
  EXPECT_TRUE(shown("/Canvas/Safe/QuitPanel")) << "the next one is the menu's again";

  // In a room, over the paused popup: the gate closes, the popup stays, the room stays.
  ASSERT_EQ(loadStartSceneIndex(world, 8), "");
  run(1.6);
  tap("/Canvas/Safe/Settings");
  SettingPopup::onMainCamera(world)->rate_us();
  ASSERT_TRUE(gate().asking());
  backKey();
  run(0.5);
  EXPECT_FALSE(gate().asking());
  EXPECT_EQ(scene(), 8);
  EXPECT_TRUE(SettingPopup::onMainCamera(world)->popupOpen());
  EXPECT_TRUE(gm().ForUI) << "the popup still covers the room";
  EXPECT_EQ(world.time().timeScale, 0);
}

TEST_F(Gate, TheGateWorksOverThePausedPopupAndASceneWithoutOneOpensNothing) {
  open(2);
  runUntil(1.6);
  tap("/Canvas/Safe/Settings");
  ASSERT_EQ(world.time().timeScale, 0);
  SettingPopup::onMainCamera(world)->rate_us();
  answerAsAGrownUp();
  EXPECT_EQ(storeOpens(), 1);
  EXPECT_TRUE(gm().ForUI);  // the popup still holds it

  ASSERT_EQ(loadStartSceneIndex(world, 1), "");
  frame();
  Log::clear();
  SettingPopup::onMainCamera(world)->rate_us();
  run(4);
  EXPECT_EQ(serviceCalls("url"), 1);
  EXPECT_EQ(warningLines(), 1) << "told why nothing opened";
}

// The room choice's rating prompt: its turn is the gate's question, so only a grown-up sees it.
TEST_F(Gate, TheRoomChoicesRatingPromptComesOnlyAfterAGrownUpPassesTheGate) {
  Prefs::global().setInt(RatingPrompt::kEventsKey, RatingPrompt::kEventsBeforeFirst);
  open(2);
  runUntil(1.6);
  ASSERT_TRUE(gate().asking()) << "the prompt's turn asks a grown-up first";
  EXPECT_FALSE(RatingPrompt::of(world).showing());
  answerAsAGrownUp();
  EXPECT_TRUE(RatingPrompt::of(world).showing());
  EXPECT_TRUE(gm().ForUI) << "the prompt covers the room choice";
  backKey();
  EXPECT_FALSE(RatingPrompt::of(world).showing()) << "the back key says not now";
  EXPECT_FALSE(gm().ForUI);
  EXPECT_EQ(Prefs::global().getInt(RatingPrompt::kRatedKey), 0);

  // A child who shuts the gate sees no prompt, and is not asked again at the next visit.
  Prefs::global().setInt(RatingPrompt::kEventsKey, 40);
  open(2);
  runUntil(world.time().realtime + 1.6);
  ASSERT_TRUE(gate().asking());
  tap("/Canvas/Gate/Panel/Card/Close");
  EXPECT_FALSE(RatingPrompt::of(world).showing());
  open(2);
  run(1.6);
  EXPECT_FALSE(gate().asking());
}

}  // namespace
}  // namespace playrooms::test
