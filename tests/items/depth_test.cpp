// Restacking by height and the depth of items on areas.
#include "items/room_fixture.h"

namespace playrooms::testing {
namespace {

using DepthTest = Room;

// Checks the drawing orders items get from their height on the floor, and which items are left out
// of that restacking. Items are placed with boxes that overlap or not, one of them is asked to
// restack, and the lowest and highest order of each is compared. Touching items form a cluster in
// which the higher one on screen is drawn further back, and each item takes up as many orders as
// its parts span. Items on areas, held items and those that refuse floor depth keep their orders.
std::pair<int, int> span(const Interactable& i) { return {i.GetLowesetSortingOrder(), i.GetHighestSortingOrder()}; }

TEST_F(DepthTest, TouchingItemsRestackByHeightAsInTheWorkedExample) {
  buildRoom(30, 10, 5);
  // The boxes are 1.2 wide and 1 apart, so A and C both touch B but not each other; asking B
  // restacks all three. From base 5, A's three orders take 5 to 7, B takes 8, and C's four take 9
  // to 12.
  auto& a = item("A", {0, 1, 0}, {0, 1, 2}, 1.2f);
  auto& b = item("B", {0, 0, 0}, {0}, 1.2f);
  auto& c = item("C", {0, -1, 0}, {0, 1, 2, 3}, 1.2f);
  frame();
  b.ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(span(a), std::make_pair(5, 7));
  EXPECT_EQ(span(b), std::make_pair(8, 8));
  EXPECT_EQ(span(c), std::make_pair(9, 12));
  for (auto* i : {&a, &b, &c})
    for (SpriteView* v : i->spriteViews()) EXPECT_EQ(v->sortingLayerName, "Default");
}

TEST_F(DepthTest, ALoneItemStartsAtTheScenesBaseOrder) {
  buildRoom(30, 10, 3);
  auto& ball = item("Ball", {4, -3, 0}, {10, 12});
  // With this set, the frame below restacks the ball without an explicit call. Its parts at 10 and
  // 12 become 3 and 5, so the gap between them is kept.
  ball.isAlreadyOnGround = true;
  frame();
  EXPECT_EQ(span(ball), std::make_pair(3, 5));
}

TEST_F(DepthTest, MovingDownInFrontOfAnotherDrawsInFrontAndUpBehind) {
  buildRoom();
  ground("Floor", {0, -3.5f, 0}, 30, 3);
  auto& chair = item("Chair", {0, -3, 0}, {0, 1});
  auto& ball = item("Ball", {-6, -3, 0});
  frame();
  // At y -3.5 the ball is lower than the chair at -3 and comes in front; the second drag ends at
  // -2.6, above it, and puts it behind.
  drag({-6, -3}, {0.3f, -3.5f}, 0.2f);
  EXPECT_EQ(ball.GetLowesetSortingOrder(), chair.GetHighestSortingOrder() + 1);
  drag({0.3f, -3.5f}, {0.3f, -2.6f}, 0.2f);
  EXPECT_EQ(chair.GetLowesetSortingOrder(), ball.GetHighestSortingOrder() + 1);
}

TEST_F(DepthTest, ItemsOnAreasNeitherJoinNorLinkACluster) {
  buildRoom(30, 10, 0);
  auto& shelf = area("Shelf", {0, 0, 0}, {1, 1}, {{0, 0, 0}});
  auto& onShelf = item("OnShelf", {0, 0, 0}, {20}, 1.2f, shelf.arrayOfPoints[0].get());
  // Set by hand, because the item is put under the point directly and does not go through a
  // placement.
  onShelf.ChildOfPAO = true;
  auto& left = item("Left", {-1, -0.5f, 0}, {0}, 1.2f);
  auto& right = item("Right", {1, -0.2f, 0}, {0}, 1.2f);  // touches only the shelf item
  frame();
  left.ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(span(onShelf), std::make_pair(20, 20));
  // Had the shelf item joined, being the highest it would take 0 and Right would get 1.
  EXPECT_EQ(span(right), std::make_pair(0, 0)) << "not pulled in through the shelf item";
}

TEST_F(DepthTest, AHeldItemIsNeitherRestackedNorPlaced) {
  buildRoom();
  auto& ball = item("Ball", {0, 0, 0}, {2});
  auto& other = item("Other", {0.3f, 0.3f, 0}, {0});
  frame();
  down({0, 0});
  ASSERT_EQ(held(), &ball.object());
  // Ball and Other overlap, so without the exception for held items this restack would take the
  // ball in.
  other.ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(ball.spriteViews()[0]->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(ball.GetLowesetSortingOrder(), 2);
  // A direct request for order 40 is ignored as well while the ball is held.
  ball.ChangeMySortingOrderAccordingToPlace(40, "Default");
  EXPECT_EQ(ball.GetLowesetSortingOrder(), 2);
}

TEST_F(DepthTest, EqualHeightsKeepTheFirstListedFurtherBack) {
  buildRoom(30, 10, 0);
  auto& first = item("First", {0, 0, 0}, {0}, 1.2f);
  auto& second = item("Second", {0.5f, 0, 0}, {0}, 1.2f);
  frame();
  first.ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(first.GetLowesetSortingOrder(), 0);
  // Both are at y 0, so listing order decides: First gets 0 and Second 1.
  EXPECT_EQ(second.GetLowesetSortingOrder(), 1);
}

// A kind of item that says it takes no floor depth (a character waiting in the character bar)
// keeps its orders through a restack of the items around it.
class WaitingFigure : public Interactable {
 public:
  bool takesGroundDepth() const override { return false; }
};

TEST_F(DepthTest, OnlyItemsThatTakeFloorDepthAreRestacked) {
  buildRoom(30, 10, 0);
  auto& doll = item("Doll", {0, 0.4f, 0}, {30}, 1.2f);
  doll.object().tag = "Character";  // a tag alone makes no character
  auto& figureObject = world.createObject("Figure");
  // The figure's height lies between the doll's 0.4 and the ball's 0. If it took part it would get
  // order 1 and push the ball to 2.
  figureObject.node().setPosition({0.3f, 0.2f, 0});
  figureObject.addComponent<SpriteView>().sortingOrder = 50;
  figureObject.addComponent<BoxCollider>().setSize({1.2f, 1.2f});
  auto& figure = figureObject.addComponent<WaitingFigure>();
  auto& ball = item("Ball", {0, 0, 0}, {0}, 1.2f);
  frame();
  ball.ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(doll.GetLowesetSortingOrder(), 0) << "restacked like any prop";
  EXPECT_EQ(figure.GetLowesetSortingOrder(), 50) << "keeps its orders";
  EXPECT_EQ(ball.GetLowesetSortingOrder(), 1);
}

}  // namespace
}  // namespace playrooms::testing
