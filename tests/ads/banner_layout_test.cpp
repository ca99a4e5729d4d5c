// A banner over a room: the room's view and its buttons are laid out below the strip, and the
// banner steps aside while a modal panel (the settings popup) is open.
#include <gtest/gtest.h>

#include "app/register_all.h"
#include "input/camera_controller.h"
#include "menus/setting_popup.h"
#include "platform/ads/ads_simulation.h"
#include "platform/ads/simulated_ads_service.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/scene_start.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_system.h"

namespace playrooms::test {
namespace {

// Loads the study with a banner over it and steps the world until the layout has settled. The
// tests then compare the camera's viewport, the UI rectangles and the pan limits with the strip
// the ads service reports.
class BannerOverRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes(TypeRegistry::global());
    Prefs::global().close();
    Device::reset();
    AdsSimulation::reset();
    setUpWorldSystems(world);
    // An empty string means the scene loaded. A failed assertion here ends the set-up, and the
    // test body is then not run.
    ASSERT_EQ(loadStartSceneIndex(world, 8), "");
    auto& ads = world.system<SimulatedAdsService>();
    // The callback runs once the service has started, during the frames stepped below, so the
    // banner is null until then.
    ads.initialize([this, &ads] {
      banner = ads.createBanner("test/banner", AdSize::SmartBanner, AdPosition::Top);
      banner->loadAd(AdRequest{});
      banner->show();
    });
    seconds(2);  // started, loaded, and the room's cover has opened
  }
  void TearDown() override { Prefs::global().close(); }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.frame(1.0f / 60);
  }
  ScreenRect rectOf(const std::string& path) {
    // The path must name an existing object, as the result is dereferenced unchecked. An object
    // without a rectangle gives an empty one, which is why the gear's width is also checked to be
    // above 0.
    auto r = world.system<UiSystem>().rectOf(*world.findByPath(path));
    return r.value_or(ScreenRect{});
  }

  World world;
  std::shared_ptr<BannerAd> banner;
};

TEST_F(BannerOverRoom, TheRoomsViewAndButtonsAreLaidOutBelowTheStrip) {
  auto& ads = world.system<SimulatedAdsService>();
  ASSERT_TRUE(ads.bannerOnScreen());
  // Screen y grows upwards and the strip lies at the top, so its y is its lower edge and also the
  // height left for the room.
  const float stripBottom = ads.bannerRect().y;
  Camera& camera = *Camera::main(world);
  EXPECT_EQ(camera.viewport(), (ScreenRect{0, 0, 1280, stripBottom}));
  const Vec3 c = camera.node().position();
  // The camera's view reaches 5 units up from its centre, so this point is the top edge of the
  // view.
  EXPECT_NEAR(camera.worldToScreenPoint({c.x, c.y + 5, 0}).y, stripBottom, 1e-3)
      << "the top of the room's view ends where the banner begins";
  const ScreenRect gear = rectOf("/Canvas/Safe/Settings");
  EXPECT_LE(gear.y + gear.height, stripBottom);
  EXPECT_GT(gear.width, 0);
}

TEST_F(BannerOverRoom, TheBannerStepsAsideWhileTheSettingsPopupIsOpen) {
  auto& ads = world.system<SimulatedAdsService>();
  SettingPopup& settings = *SettingPopup::onMainCamera(world);
  settings.settingPanelOpen();
  // A few frames for the panel to open and for the viewport and the UI to be laid out again.
  seconds(0.1);
  // bannerShown() tells what the game asked for and bannerOnScreen() what can be seen, so the
  // popup covers the banner without changing the request.
  EXPECT_TRUE(ads.bannerShown()) << "nothing was asked of the ad";
  EXPECT_FALSE(ads.bannerOnScreen());
  EXPECT_EQ(world.screen().coveredTop, 0);
  EXPECT_EQ(Camera::main(world)->viewport(), (ScreenRect{0, 0, 1280, 720}));
  const ScreenRect dim = rectOf("/Canvas/Safe/SettingsPopup/Dim");
  EXPECT_GE(dim.y + dim.height, 720) << "the popup's shade covers the whole screen";
  settings.settingPanelClose();
  seconds(0.1);
  EXPECT_TRUE(ads.bannerOnScreen());
  EXPECT_GT(world.screen().coveredTop, 0);
}

TEST_F(BannerOverRoom, ThePanLimitsFollowTheViewWhenTheBannerComesAndGoes) {
  Camera& camera = *Camera::main(world);
  CameraController& pan = *CameraController::shared(world).instance;
  // The view's right edge at the camera's right limit is the background's, banner or not.
  const float edge = pan.maximum_CameraX + camera.halfWidth();
  // Puts the camera right at its limit, where a limit that did not follow the view would show
  // space beyond the background.
  camera.node().setPosition({pan.maximum_CameraX, 0, -10});
  SettingPopup::onMainCamera(world)->settingPanelOpen();
  seconds(0.1);
  ASSERT_FALSE(world.system<SimulatedAdsService>().bannerOnScreen());
  EXPECT_NEAR(pan.maximum_CameraX + camera.halfWidth(), edge, 1e-4);
  SettingPopup::onMainCamera(world)->settingPanelClose();
  seconds(0.1);
  EXPECT_NEAR(pan.maximum_CameraX + camera.halfWidth(), edge, 1e-4);
  EXPECT_LE(camera.node().position().x, pan.maximum_CameraX + 1e-4) << "the wider view is moved back inside the room";
}

}  // namespace
}  // namespace playrooms::test
