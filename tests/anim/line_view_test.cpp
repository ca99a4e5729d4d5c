// Lines: widths and colours along the length, bevel joins, checked indexes, material.
#include <gtest/gtest.h>

#include "platform/anim/line_view.h"
#include "platform/core/world.h"
#include "platform/render/render_view.h"

using namespace playrooms;

namespace {

struct LineTest : testing::Test {
  World world;
  LineView& line = world.createObject("Thread").addComponent<LineView>();
  DrawBatch draw() {
    auto b = line.effectBatch(RenderView{});
    EXPECT_TRUE(b.has_value());
    return b ? *b : DrawBatch{};
  }
};

bool hasVertex(const DrawBatch& b, Vec2 p) {
  for (auto& v : b.vertices)
    if ((v.position - p).length() < 1e-5f) return true;
  return false;
}

TEST_F(LineTest, WidthAndColourRunAlongTheLength) {
  line.setPositionCount(3);
  line.setPosition(0, {0, 0, 0});
  line.setPosition(1, {1, 0, 0});
  line.setPosition(2, {4, 0, 0});
  line.startWidth = 0.2f;
  line.endWidth = 0.6f;
  line.setColorGradient({1, 0, 0, 1}, {0, 0, 1, 1});
  DrawBatch b = draw();
  EXPECT_EQ(b.indices.size(), 12u);  // two quads, no join on a straight line
  // Half widths: 0.1 at the start, 0.15 a quarter along, 0.3 at the end.
  for (Vec2 p : {Vec2{0, 0.1f}, Vec2{0, -0.1f}, Vec2{1, 0.15f}, Vec2{1, -0.15f}, Vec2{4, 0.3f}, Vec2{4, -0.3f}}) {
    EXPECT_TRUE(hasVertex(b, p)) << p.x << ", " << p.y;
  }
  for (auto& v : b.vertices) {
    if (v.position.x == 1) {
      EXPECT_NEAR(v.color.r, 0.75f, 1e-6);
    }
  }
}

TEST_F(LineTest, CornersGetABevelOnTheOuterSide) {
  line.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};  // a left turn
  line.startWidth = line.endWidth = 0.2f;
  DrawBatch b = draw();
  ASSERT_EQ(b.indices.size(), 15u);  // two quads and one join triangle
  // The join is the one triangle with a corner on the centre line, at the turn.
  std::vector<Vec2> join;
  for (size_t t = 0; t < b.indices.size(); t += 3)
    if ((b.vertices[b.indices[t]].position - Vec2{1, 0}).length() < 1e-5f)
      for (size_t k = 1; k < 3; ++k) join.push_back(b.vertices[b.indices[t + k]].position);
  ASSERT_EQ(join.size(), 2u);
  EXPECT_LT((join[0] - Vec2{1, -0.1f}).length(), 1e-5f);  // the end of the first segment's outer edge
  EXPECT_LT((join[1] - Vec2{1.1f, 0}).length(), 1e-5f);   // the start of the second's
}

TEST_F(LineTest, DegenerateLinesDrawNothingAndBadIndexesAreSetupErrors) {
  line.setPositionCount(2);
  EXPECT_FALSE(line.effectBatch(RenderView{}).has_value());  // both points at the origin
  EXPECT_THROW(line.setPosition(2, {1, 1, 0}), SetupError);
  EXPECT_THROW(line.setPosition(-1, {1, 1, 0}), SetupError);
  line.setPosition(1, {1, 1, 0});
  EXPECT_EQ(line.getPosition(1), (Vec3{1, 1, 0}));
  line.setPositionCount(0);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(LineTest, MaterialColourTintsTheGradient) {
  struct NoRefs : FieldReadContext {
    void resolveLater(const std::string&, std::function<std::string(SceneObject&)>) override {}
  } ctx;
  FieldCodec<LineMaterial>::read(line.material, json("#ff000080"), ctx);
  line.positions = {{0, 0, 0}, {1, 0, 0}};
  line.setColorGradient({0.5f, 1, 1, 1}, {0.5f, 1, 1, 1});
  DrawBatch b = draw();
  EXPECT_FALSE(b.sprite);
  EXPECT_NEAR(b.vertices[0].color.r, 0.5f, 1e-6);
  EXPECT_NEAR(b.vertices[0].color.g, 0, 1e-6);
  EXPECT_NEAR(b.vertices[0].color.a, 128 / 255.0f, 1e-6);
}

}  // namespace
