// Ambient effects: dancing lights and blinking with their chains of timed changes, the flipping
// card's turn, and the instrument holder's music under the "Music" preference.
#include <cmath>
#include <set>

#include "furniture/blink_effect.h"
#include "furniture/dacing_lights.h"
#include "furniture/flip_image.h"
#include "furniture/furniture_fixture.h"
#include "furniture/handling_sounds_of_instruments.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"

namespace playrooms::testing {
namespace {

Sprite namedSprite(const std::string& path) {
  auto s = std::make_shared<SpriteAsset>();
  s->path = path;
  s->pixelWidth = s->pixelHeight = 100;
  return s;
}

class AmbientTest : public FurnitureRoom {
 protected:
  void SetUp() override {
    FurnitureRoom::SetUp();
    // The prefs are one global store, so a Music value left by another test would decide this one;
    // the fixed seed makes the random waits and colours repeat from run to run.
    Prefs::global().deleteAll();
    Random::seed(7);
  }
  void TearDown() override { Prefs::global().deleteAll(); }
  // Counts the chains of the whole world, so the expected numbers hold only while the light is the
  // one thing running any.
  size_t chains() { return world.system<SequenceRunner>().runningCount(); }
};

TEST_F(AmbientTest, DancingLightsTakeOnlyTheirColoursInTwoChainsFromTheStartAndOneAfterEachEnabling) {
  buildRoom();
  const std::vector<Color> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  auto& light = picture("Light", {0, 0, 0}, {1, 1});
  light.setActive(false);  // as a scene file does, the colours are in before it is enabled
  light.addComponent<DacingLights>().ColorToChange = colours;
  light.setActive(true);
  SpriteView& view = *light.getComponent<SpriteView>();
  frame();
  EXPECT_EQ(chains(), 2u) << "enabling and the first frame each start one";

  std::set<std::tuple<float, float, float>> seen;
  for (int i = 0; i < 600; ++i) {
    frame();
    // Exact equality: the colours are switched, not blended, so an in-between value on any of
    // these frames fails.
    ASSERT_NE(std::find(colours.begin(), colours.end(), view.color), colours.end());
    seen.insert({view.color.r, view.color.g, view.color.b});
  }
  EXPECT_EQ(seen.size(), 3u);

  light.setActive(false);
  frame();
  EXPECT_EQ(chains(), 0u);
  // The object has had its first frame already, so only the enabling starts a chain now: one
  // instead of two.
  light.setActive(true);
  frame();
  EXPECT_EQ(chains(), 1u);
  expectNoErrors();
}

TEST_F(AmbientTest, ABlinkShowsPlainWhiteOrNothingWithRandomWaitsOfAtMostASecond) {
  buildRoom();
  auto& star = picture("Star", {0, 0, 0}, {1, 1});
  // A yellow tint that must be gone after the first frame, since the blink writes white with alpha
  // 1 or 0.
  star.getComponent<SpriteView>()->color = {1, 0.8f, 0, 1};
  auto& blink = star.addComponent<BlinkEffect>();
  SpriteView& view = *star.getComponent<SpriteView>();
  int shown = 0, hidden = 0, longest = 0, run = 0;
  float last = -1;
  for (int i = 0; i < 600; ++i) {
    frame();
    EXPECT_TRUE(view.color == (Color{1, 1, 1, 1}) || view.color == (Color{1, 1, 1, 0}));
    EXPECT_GE(blink.time, 0);
    EXPECT_LT(blink.time, 1);
    (view.color.a == 1 ? shown : hidden)++;
    // Counts equal frames in a row: alphas 1, 1, 0 give 1, 2, 1 and a longest of 2. The variable
    // last starts at -1, which neither alpha equals, so the first frame opens a run.
    run = view.color.a == last ? run + 1 : 1;
    longest = std::max(longest, run);
    last = view.color.a;
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(hidden, 0);
  EXPECT_LE(longest, 61) << "no state outlasts a second";
}

TEST_F(AmbientTest, AFlippingCardTurnsTenDegreesAFrameAndChangesItsPictureEdgeOn) {
  buildRoom();
  auto& card = picture("Card", {0, 0, 0}, {1, 1});
  card.node().setEulerAngles({0, 0, 45});  // ignored: the card turns about y only
  auto& flip = card.addComponent<FlipImage>();
  flip.faceSprite = namedSprite("face");
  flip.backSprite = namedSprite("back");
  SpriteView& view = *card.getComponent<SpriteView>();

  std::vector<int> angles;
  std::string turnedAt;
  for (int i = 0; i < 30; ++i) {
    frame();
    Quat r = card.node().rotation();
    Vec3 up = r * Vec3{0, 1, 0};
    EXPECT_NEAR(up.y, 1, 1e-4) << "no turn but about the vertical axis";
    Vec3 front = r * Vec3{1, 0, 0};
    // Turning the x axis by an angle a about y gives (cos a, 0, -sin a), so negating z recovers a:
    // at 90 degrees the vector is (0, 0, -1) and atan2(1, 0) is 90.
    int angle = static_cast<int>(std::lround(std::atan2(-front.z, front.x) * 57.29578f));
    // At 180 the sign of a tiny z decides between 180 and -180; dropping the sign makes both 180.
    angles.push_back(angle < 0 ? -angle : angle);
    const std::string& picture = view.sprite->path;
    if (!angles.empty() && angles.back() == 90 && turnedAt.empty()) turnedAt = picture;
    // The first 19 readings cover the way from 0 to 180; on the way back only the step is checked.
    if (angles.size() <= 19) {
      EXPECT_EQ(picture, angles.back() < 90 ? "back" : "face") << "frame " << i;
    }
  }
  // From frame 1: 10 ... 180 in steps of one frame each, then back down.
  for (size_t i = 1; i < angles.size(); ++i) {
    // A repeated angle is allowed only at 0 or 180, where the card may rest before it turns on.
    int step = std::abs(angles[i] - angles[i - 1]);
    EXPECT_TRUE(step == 10 || (step == 0 && (angles[i] == 180 || angles[i] == 0))) << "frame " << i;
  }
  EXPECT_EQ(turnedAt, "face");
  EXPECT_TRUE(flip.facedUp);
}

class InstrumentTest : public AmbientTest {
 protected:
  HandlingSoundsOfInstruments& holder(bool playOnAwake) {
    auto& o = world.createObject("Stand");
    auto& channel = o.addComponent<AudioChannel>();
    channel.clip = soundClip("tune");
    channel.loop = true;
    auto& h = o.addComponent<HandlingSoundsOfInstruments>();
    h.isPlayOnAwake = playOnAwake;
    return h;
  }
  // The tests do not set myAudio themselves, the holder does, so a frame has to run before this is
  // called.
  AudioChannel& music(HandlingSoundsOfInstruments& h) { return *h.myAudio; }
  SceneObject& place(HandlingSoundsOfInstruments& h) {
    auto& drum = world.createObject("Drum", &h.node());
    frame();
    return drum;
  }
  void removeAll(HandlingSoundsOfInstruments& h) {
    // Only setParent lowers the count here; destroy alone would leave the child linked until the
    // frame ends, and the loop would not finish.
    while (h.node().childCount() > 0) {
      SceneObject& drum = h.node().child(0).object();
      drum.node().setParent(nullptr);  // taken off at once; the object goes at the frame's end
      world.destroy(drum);
    }
    frames(2);
  }
};

TEST_F(InstrumentTest, MusicOffAtArrivalStaysSilentUntilTheInstrumentComesAgain) {
  buildRoom();
  HandlingSoundsOfInstruments& h = holder(false);
  frame();
  Prefs::global().setInt("Music", 0);
  place(h);
  EXPECT_FALSE(music(h).isPlaying());
  Prefs::global().setInt("Music", 1);
  frames(5);
  EXPECT_FALSE(music(h).isPlaying()) << "the setting is read when an instrument arrives";
  removeAll(h);
  place(h);
  EXPECT_TRUE(music(h).isPlaying());
  EXPECT_FLOAT_EQ(music(h).volume, 1);
  removeAll(h);
  // With isPlayOnAwake false the last removal stops the channel; in the next test it goes on
  // playing at volume 0.
  EXPECT_FALSE(music(h).isPlaying());
  EXPECT_FLOAT_EQ(music(h).volume, 0);
  expectNoErrors();
}

TEST_F(InstrumentTest, PlayingFromTheStartTheMusicIsOnlyFadedSoAnInstrumentJoinsItMidWay) {
  buildRoom();
  Prefs::global().setInt("Music", 1);
  HandlingSoundsOfInstruments& h = holder(true);
  frames(30);
  ASSERT_TRUE(music(h).isPlaying()) << "it plays from the start";
  EXPECT_FLOAT_EQ(music(h).volume, 0);
  place(h);
  EXPECT_FLOAT_EQ(music(h).volume, 1);
  EXPECT_GT(music(h).time(), 0) << "joined mid-way, not restarted";
  removeAll(h);
  EXPECT_TRUE(music(h).isPlaying());
  EXPECT_FLOAT_EQ(music(h).volume, 0);
}

TEST_F(InstrumentTest, EnablingTheHolderWithAnInstrumentOnItReadsTheSettingAgain) {
  buildRoom();
  HandlingSoundsOfInstruments& h = holder(false);
  frame();
  place(h);
  // The test stores no Music value before this, and the holder stays silent as it does for 0.
  EXPECT_FALSE(music(h).isPlaying());
  Prefs::global().setInt("Music", 1);
  h.setEnabled(false);
  h.setEnabled(true);
  // No frame runs in between: enabling itself reads the setting and starts the music.
  EXPECT_TRUE(music(h).isPlaying());
  EXPECT_FLOAT_EQ(music(h).volume, 1);
}

}  // namespace
}  // namespace playrooms::testing
