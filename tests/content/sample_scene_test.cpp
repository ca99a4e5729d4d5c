// The sample scene, run headless in process for two seconds with the app's own wiring: what the
// frame shows (wall, button, rainbow), the bubbles, the music loop, the ball's landing plinks and
// a scripted tap on the cheer button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/headless/scene_start.h"
#include "app/register_all.h"
#include "platform/anim/line_view.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/software_raster.h"
#include "platform/ui/ui_system.h"

namespace playrooms {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.0f / 60.0f;

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// True when the 0xAARRGGBB pixel is within `tolerance` of #rrggbb on every channel.
::testing::AssertionResult looksLike(uint32_t argb, uint32_t rgb, int tolerance = 12) {
  for (int shift : {16, 8, 0}) {
    int got = (argb >> shift) & 0xff, want = (rgb >> shift) & 0xff;
    if (std::abs(got - want) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "pixel #%06x, expected about #%06x", argb & 0xffffff, rgb);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

struct SampleSceneTest : testing::Test {
  World world;
  SoftwareRaster raster;

  static void SetUpTestSuite() { registerAllTypes(TypeRegistry::global()); }

  void SetUp() override {
    Prefs::global().close();  // never the player's own file
    Log::clear();
    world.screen().width = kWidth;
    world.screen().height = kHeight;
    setUpWorldSystems(world);
    ASSERT_EQ(loadStartSceneFile(world, "assets/scenes/sample.json"), "");
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(kDt);
  }

  // The pixel at a screen point (origin bottom left, y up) of the current frame.
  uint32_t pixelAt(Vec2 screen) {
    if (!raster.surface()) raster.render(world);
    return raster.pixel(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  }

  SceneObject& object(const char* path) {
    SceneObject* o = world.findByPath(path);
    if (!o) throw std::runtime_error(std::string("no object ") + path);
    return *o;
  }

  std::vector<AudioRecord> records(const std::string& action, const std::string& channel) {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : world.system<AudioSystem>().records())
      if (r.action == action && r.channel == channel) out.push_back(r);
    return out;
  }
};

TEST_F(SampleSceneTest, TwoSecondsRunCleanAndDrawWallButtonAndRainbow) {
  run(120);
  for (const LogLine& line : Log::lines()) EXPECT_LE(line.level, LogLevel::Info) << line.text;

  // The top left corner, inside the room's frame, is the wall.
  EXPECT_TRUE(looksLike(pixelAt({14, kHeight - 14.0f}), 0xffd89a));

  // The button's orange face, left of its star and label, where layout put it.
  auto rect = world.system<UiSystem>().rectOf(object("/Canvas/Safe/Cheer Button"));
  ASSERT_TRUE(rect);
  EXPECT_GT(rect->width, 150);
  EXPECT_TRUE(looksLike(pixelAt({rect->x + rect->width * 0.12f, rect->y + rect->height * 0.52f}), 0xff8c42));

  // Each band of the rainbow shows its own colour at the top of its arc.
  struct Band {
    const char* path;
    uint32_t rgb;
  } bands[] = {{"/Rainbow/Red", 0xe8453c}, {"/Rainbow/Yellow", 0xffd23f}, {"/Rainbow/Purple", 0x8e5cc7}};
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  for (const Band& band : bands) {
    SCOPED_TRACE(band.path);
    auto* line = object(band.path).getComponent<LineView>();
    ASSERT_NE(line, nullptr);
    ASSERT_GT(line->positionCount(), 2);
    Vec3 top = line->getPosition(line->positionCount() / 2);
    Vec3 screen = camera->worldToScreenPoint(top);
    EXPECT_TRUE(looksLike(pixelAt({screen.x, screen.y}), band.rgb));
  }
}

TEST_F(SampleSceneTest, BubblesRiseFromTheToyBox) {
  run(120);
  auto* emitter = object("/Toy Box/Bubbles").getComponent<ParticleEmitter>();
  ASSERT_NE(emitter, nullptr);
  EXPECT_TRUE(emitter->isPlaying());
  ASSERT_FALSE(emitter->particles().empty());
  float lid = object("/Toy Box/Bubbles").node().position().y;
  float highest = lid;
  for (const Particle& p : emitter->particles()) highest = std::max(highest, p.position.y);
  EXPECT_GT(highest, lid + 1.0f);
}

TEST_F(SampleSceneTest, MusicLoopsAndTheBallPlinksAtEachLanding) {
  run(120);
  auto music = records("play", "/Music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].mode, "loop");
  EXPECT_TRUE(endsWith(music[0].clip, "sounds/music_loop.sound.json")) << music[0].clip;
  EXPECT_LT(music[0].volume, 0.5f);

  // The hop lands every 0.8 s: at 0.8 and 1.6 in two seconds, each one plink on the ball.
  auto plinks = records("oneShot", "/Table/Ball/Hop");
  ASSERT_EQ(plinks.size(), 2u);
  for (const AudioRecord& r : plinks) EXPECT_TRUE(endsWith(r.clip, "sounds/place_plink.sound.json")) << r.clip;
  EXPECT_NEAR(plinks[0].time, 0.8, kDt * 1.5);
  EXPECT_NEAR(plinks[1].time, 1.6, kDt * 1.5);

  // The one-shot channels stay quiet until something asks them.
  EXPECT_TRUE(records("play", "/Sounds").empty());
  EXPECT_TRUE(records("play", "/Table/Ball/Hop").empty());
}

TEST_F(SampleSceneTest, TappingTheButtonCheers) {
  run(30);
  EXPECT_TRUE(records("oneShot", "/Sounds").empty());
  auto rect = world.system<UiSystem>().rectOf(object("/Canvas/Safe/Cheer Button"));
  ASSERT_TRUE(rect);
  // On the star in the middle: the icon lets the touch through to the button.
  Vec2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
  world.input().queueDown(0, centre);
  run(1);
  EXPECT_TRUE(records("oneShot", "/Sounds").empty());  // a press alone is no click
  world.input().queueUp(0);
  run(1);
  auto cheers = records("oneShot", "/Sounds");
  ASSERT_EQ(cheers.size(), 1u);
  EXPECT_TRUE(endsWith(cheers[0].clip, "sounds/cheer.sound.json")) << cheers[0].clip;
}

}  // namespace
}  // namespace playrooms
