// Tap-to-carry: with the setting on, a tap lifts an item and shows where it can go; a tap on a
// spot or an area sends it there along a short arc, a tap elsewhere (or on the item) puts it
// down as a drop would; the drop is the very drop of a lifted finger. A drag carries as ever.
#include "input/game_manager.h"
#include "items/room_fixture.h"
#include "platform/prefs/prefs.h"

namespace playrooms::testing {
namespace {

class TapCarryTest : public Room {
 protected:
  PlacingObjectData* shelf = nullptr;
  PlacingObjectData* rug = nullptr;
  Interactable* ball = nullptr;
  int placed = 0, letGo = 0;

  void SetUp() override {
    Room::SetUp();
    Prefs::global().setInt(GameManager::kTapToCarryKey, 1);
  }
  void TearDown() override { Prefs::global().deleteKey(GameManager::kTapToCarryKey); }

  void build() {
    buildRoom();
    ground("Floor", {0, -4, 0});
    shelf = &area("Shelf", {-3, 2, 0}, {2, 0.6f}, {{-0.5f, 0, 0}, {0.5f, 0, 0}});
    rug = &area("Rug", {4, -3.4f, 0}, {3, 0.6f}, {});
    ball = &item("Ball", {0, -4, 0});
    accept(*ball, *shelf);
    accept(*ball, *rug);
    itemMover().isDropTargetShown = true;
    shelf->OnObjectPlaced.add(this, [this](Node&) { ++placed; });
    ball->OnTouchEnded.add(this, [this] { ++letGo; });
    frame();
  }
  void tap(Vec2 at) {
    down(at);
    up();
  }
  bool carriedByTaps() {
    const auto& holds = itemMover().holds();
    return holds.size() == 1 && holds[0]->tapCarried && holds[0]->item.get() == &ball->object();
  }
  int shown(const std::string& name) {
    int n = 0;
    if (SceneObject* root = world.findByPath("/CarryCues"))
      for (size_t i = 0; i < root->node().childCount(); ++i) {
        SceneObject& o = root->node().child(i).object();
        n += o.name == name && o.activeSelf();
      }
    return n;
  }
  float cameraX() { return cameraObject->node().position().x; }
};

TEST_F(TapCarryTest, ATapLiftsTheItemAndATapOnASpotSendsItThereAlongAnArc) {
  build();
  tap({0, -4});
  runSeconds(0.2f);
  ASSERT_TRUE(carriedByTaps()) << "lifted, with no finger on it";
  EXPECT_EQ(held(), &ball->object());
  EXPECT_NEAR(ball->node().position().y, -4, 1e-3) << "it stays where it was lifted";
  EXPECT_EQ(shown("DropGlow"), 2) << "every free spot it can go to glows";
  EXPECT_EQ(shown("DropOutline"), 1) << "and the area without points";
  EXPECT_EQ(letGo, 0);

  tap({-2.6f, 2.1f});  // on the shelf, nearer its second point
  float highest = -10;
  for (int i = 0; i < 50; ++i) {  // the arc, then the 0.25 s onto the point
    frame();
    highest = std::max(highest, ball->node().position().y);
  }
  EXPECT_GT(highest, 2.5f) << "an arc, above both ends";
  EXPECT_EQ(ball->node().parent(), shelf->arrayOfPoints[1].get());
  EXPECT_NEAR(ball->node().position().x, -2.5f, 1e-3);
  EXPECT_EQ(placed, 1) << "the area's placed event, as for any drop";
  EXPECT_EQ(letGo, 1) << "the item's let-go event, as for any drop";
  EXPECT_TRUE(itemMover().holds().empty());
  EXPECT_FALSE(ItemMover::stop(world));
  EXPECT_EQ(held(), nullptr);
}

TEST_F(TapCarryTest, ATapOnAnAreaWithoutPointsPutsItThereWhereTapped) {
  build();
  tap({0, -4});
  tap({4.8f, -3.3f});
  runSeconds(1);
  EXPECT_EQ(ball->node().parent(), &rug->node());
  EXPECT_NEAR(ball->node().position().x, 4.8f, 1e-3);
  EXPECT_TRUE(ball->ChildOfPAO);
}

TEST_F(TapCarryTest, ATapElsewhereOrOnTheItemPutsItDownAsADropWould) {
  build();
  struct Case {
    const char* what;
    Vec2 at;
  };
  for (const Case& c : {Case{"on nothing", {-1, 0}}, Case{"on the item", {0, -4}}}) {
    SCOPED_TRACE(c.what);
    tap({0, -4});
    ASSERT_TRUE(carriedByTaps());
    down(c.at);
    move({-3, 0});  // the sending touch pans nothing
    EXPECT_NEAR(cameraX(), 0, 1e-4);
    EXPECT_TRUE(carriedByTaps()) << "put down only when the finger lifts";
    up();
    runSeconds(1);
    EXPECT_TRUE(itemMover().holds().empty());
    EXPECT_NEAR(ball->node().position().x, 0, 1e-3) << "down where it was lifted";
    EXPECT_NEAR(ball->node().position().y, -4, 1e-3);
    EXPECT_FALSE(ItemMover::stop(world));
  }
  EXPECT_EQ(letGo, 2);
  EXPECT_EQ(placed, 0);
}

TEST_F(TapCarryTest, ADragStillCarriesAndASettingOffLetsATapGo) {
  build();
  drag({0, -4}, {-3.5f, 2});
  EXPECT_EQ(ball->node().parent(), shelf->arrayOfPoints[0].get()) << "a drag is a drag";
  EXPECT_TRUE(itemMover().holds().empty());
  Prefs::global().setInt(GameManager::kTapToCarryKey, 0);
  tap({-3.5f, 2});
  runSeconds(1);
  EXPECT_TRUE(itemMover().holds().empty()) << "off, a tap lifts and lets go at once";
  EXPECT_EQ(ball->node().parent(), shelf->arrayOfPoints[0].get());
}

}  // namespace
}  // namespace playrooms::testing
