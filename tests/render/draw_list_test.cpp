// Building the draw list: order, projection, slicing, flips, raster sizes.
#include <gtest/gtest.h>

#include "platform/core/sprite_view.h"
#include "platform/render/draw_sources.h"
#include "platform/render/sprite_batch.h"
#include "render/render_fixture.h"

using namespace playrooms;
using namespace playrooms::testing_render;

namespace {

// Labels sprites through the green channel so the drawn order can be read back.
float labelOf(const DrawBatch& b) { return b.vertices.empty() ? -1 : b.vertices[0].color.g * 100; }

std::vector<int> labels(const DrawList& list) {
  std::vector<int> out;
  for (const auto& b : list.batches()) out.push_back(static_cast<int>(std::lround(labelOf(b))));
  return out;
}

// A screen-space source, as UI would add: one flat batch labelled 90 and one world batch that
// belongs to `owner` (labelled 91).
struct OverlaySource : DrawSource {
  Component* owner = nullptr;
  void collectDraws(World& world, DrawList& out) override {
    auto& sources = world.system<DrawSources>();
    DrawBatch ui;
    ui.screenSpace = true;
    ui.layerIndex = -100;  // screen space still draws after every world batch
    ui.vertices = {{{0, 0}, {}, {1, 0.90f, 1, 1}}, {{10, 0}, {}, {}}, {{0, 10}, {}, {}}};
    ui.indices = {0, 1, 2};
    out.add(ui);
    DrawBatch line;
    line.layerIndex = owner->object().getComponent<SpriteView>()->sortingLayerIndex();
    line.sequence = sources.sequenceFor(*owner, 1);
    line.vertices = {{{0, 0}, {}, {1, 0.91f, 1, 1}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    line.indices = {0, 1, 2};
    out.add(line);
  }
};

}  // namespace

struct DrawOrderTest : RenderFixture {};

TEST_F(DrawOrderTest, LayerThenOrderThenCreation) {
  struct Row {
    const char* layer;
    int order;
    bool active = true;
    bool enabled = true;
  };
  // Label = row index.
  const std::vector<Row> rows = {
      {"Default", 0},                                 // 0
      {"Drag_Layer", -5},                             // 1: a later layer beats any order
      {"Default", 0},                                 // 2: tie with 0, made later → above it
      {"Default", 3},                                 // 3
      {"Background", 50},                             // 4
      {"Default", 0, false},                          // 5: inactive object
      {"Default", 0, true, false},                    // 6: disabled view
      {"NoSuchLayer", 1},                             // 7: unknown layer draws as Default
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    auto& sv = sprite("red.svg");
    sv.sortingLayerName = rows[i].layer;
    sv.sortingOrder = rows[i].order;
    sv.color = {1, i / 100.0f, 1, 1};
    sv.object().setActive(rows[i].active);
    sv.setEnabled(rows[i].enabled);
  }
  DrawList list;
  world.system<DrawSources>().collect(list);
  EXPECT_EQ(labels(list), (std::vector<int>{4, 0, 2, 7, 3, 1}));

  // Changing sibling order or moving in z does not touch creation-order ties.
  world.findComponents<SpriteView>()[0]->node().setSiblingIndex(5);
  world.findComponents<SpriteView>()[0]->node().setPosition({0, 0, -5});
  world.system<DrawSources>().collect(list);
  EXPECT_EQ(labels(list), (std::vector<int>{4, 0, 2, 7, 3, 1}));
}

TEST_F(DrawOrderTest, OtherSourcesInterleaveByCreationAndUiComesLast) {
  auto& a = sprite("red.svg");
  a.color = {1, 0.01f, 1, 1};
  auto& b = sprite("red.svg");
  b.color = {1, 0.02f, 1, 1};
  auto& c = sprite("red.svg");
  c.color = {1, 0.03f, 1, 1};
  OverlaySource overlay;
  overlay.owner = &b;  // same layer and order as the sprites: sits just above b, below c
  auto& sources = world.system<DrawSources>();
  sources.add(overlay);
  sources.add(&overlay);
  EXPECT_EQ(sources.sourceCount(), 1u);

  DrawList list;
  sources.collect(list);
  EXPECT_EQ(labels(list), (std::vector<int>{1, 2, 91, 3, 90}));

  sources.remove(overlay);
  sources.collect(list);
  EXPECT_EQ(labels(list), (std::vector<int>{1, 2, 3}));
}

struct ProjectionTest : RenderFixture {};

TEST_F(ProjectionTest, RotationAboutYNarrowsTheQuad) {
  struct Row {
    float degrees;
    float width;  // signed: bottom right x minus bottom left x, for a 1-unit sprite
  };
  const Row rows[] = {{0, 1}, {60, 0.5f}, {90, 0}, {120, -0.5f}, {180, -1}};
  auto& sv = sprite("red.svg", {2, 1, 0});
  for (const Row& r : rows) {
    sv.node().setEulerAngles({0, r.degrees, 0});
    auto batch = spriteBatch(sv, 20);
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->vertices.size(), 4u);
    const auto& v = batch->vertices;
    EXPECT_NEAR(v[1].position.x - v[0].position.x, r.width, 1e-4) << r.degrees;
    EXPECT_NEAR(v[2].position.y - v[1].position.y, 1, 1e-4) << r.degrees;  // height untouched
    EXPECT_NEAR((v[0].position.x + v[1].position.x) / 2, 2, 1e-4) << r.degrees;
    // The raster size ignores the turn: no new raster per frame while a door swings.
    EXPECT_EQ(batch->rasterWidth, 20) << r.degrees;
  }
}

TEST_F(ProjectionTest, ParentScaleAndZRotationCarryThrough) {
  auto& parent = world.createObject("Parent");
  parent.node().setLocalScale({2, 3, 1});
  auto& sv = sprite("red.svg");
  sv.node().setParent(&parent.node(), false);
  sv.node().setLocalEulerAngles({0, 0, 90});
  auto batch = spriteBatch(sv, 20);
  ASSERT_TRUE(batch);
  Vec3 corners[4];
  sv.worldCorners(corners);
  // Vertices run row by row from the bottom; corners run round the quad.
  const int vertexOfCorner[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(batch->vertices[vertexOfCorner[i]].position.x, corners[i].x, 1e-4);
    EXPECT_NEAR(batch->vertices[vertexOfCorner[i]].position.y, corners[i].y, 1e-4);
  }
}

TEST_F(ProjectionTest, FlipsMirrorInsideTheQuad) {
  SpriteOptions offCentre;
  offCentre.pivot = {0, 0};
  auto& sv = sprite("red.svg", {}, offCentre);
  struct Row {
    bool flipX, flipY;
    Vec2 uvAtBottomLeft;
  };
  const Row rows[] = {{false, false, {0, 1}}, {true, false, {1, 1}}, {false, true, {0, 0}}, {true, true, {1, 0}}};
  for (const Row& r : rows) {
    sv.flipX = r.flipX;
    sv.flipY = r.flipY;
    auto batch = spriteBatch(sv, 20);
    ASSERT_TRUE(batch);
    // The quad stays on the sprite's bounds (pivot bottom left: [0,1] × [0,1]).
    const DrawVertex* bottomLeft = nullptr;
    for (const auto& v : batch->vertices) {
      EXPECT_TRUE(v.position.x >= -1e-5f && v.position.x <= 1 + 1e-5f);
      EXPECT_TRUE(v.position.y >= -1e-5f && v.position.y <= 1 + 1e-5f);
      if (std::fabs(v.position.x) < 1e-5f && std::fabs(v.position.y) < 1e-5f) bottomLeft = &v;
    }
    ASSERT_NE(bottomLeft, nullptr);
    EXPECT_EQ(bottomLeft->uv, r.uvAtBottomLeft) << r.flipX << r.flipY;
  }
}

struct SlicedTest : RenderFixture {};

TEST_F(SlicedTest, CornersKeepBorderSizeAndTheMiddleStretches) {
  SpriteOptions bordered;
  bordered.border[0] = 20;  // left, bottom, right, top in pixels at 100 px per unit
  bordered.border[1] = 10;
  bordered.border[2] = 30;
  bordered.border[3] = 40;
  struct Row {
    SpriteDrawMode mode;
    Vec2 size;
    float scale;
    std::vector<float> xs, ys;  // grid lines in world units, sprite at the origin, pivot centre
  };
  const Row rows[] = {
      {SpriteDrawMode::Sliced, {4, 2}, 1, {-2, -1.8f, 1.7f, 2}, {-1, -0.9f, 0.6f, 1}},
      {SpriteDrawMode::Tiled, {4, 2}, 1, {-2, -1.8f, 1.7f, 2}, {-1, -0.9f, 0.6f, 1}},
      // The node's scale scales corners with everything else.
      {SpriteDrawMode::Sliced, {4, 2}, 2, {-4, -3.6f, 3.4f, 4}, {-2, -1.8f, 1.2f, 2}},
      // Narrower than both borders: they shrink in proportion and meet.
      {SpriteDrawMode::Sliced, {0.25f, 2}, 1, {-0.125f, -0.025f, -0.025f, 0.125f}, {-1, -0.9f, 0.6f, 1}},
  };
  auto& sv = sprite("red.svg", {}, bordered);
  for (const Row& r : rows) {
    sv.drawMode = r.mode;
    sv.size = r.size;
    sv.node().setLocalScale({r.scale, r.scale, 1});
    auto batch = spriteBatch(sv, 20);
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->vertices.size(), 16u);
    EXPECT_EQ(batch->indices.size(), 54u);
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = batch->vertices[j * 4 + i];
        EXPECT_NEAR(v.position.x, r.xs[i], 1e-4) << i << "," << j << " size " << r.size.x;
        EXPECT_NEAR(v.position.y, r.ys[j], 1e-4) << i << "," << j << " size " << r.size.x;
      }
    // Texture cut at the border pixels.
    EXPECT_NEAR(batch->vertices[1].uv.x, 0.2f, 1e-5);
    EXPECT_NEAR(batch->vertices[2].uv.x, 0.7f, 1e-5);
    EXPECT_NEAR(batch->vertices[4].uv.y, 0.9f, 1e-5);
    EXPECT_NEAR(batch->vertices[8].uv.y, 0.4f, 1e-5);
  }
}

TEST_F(SlicedTest, WithoutBordersItIsOneQuadOfSize) {
  auto& sv = sprite("red.svg");
  sv.drawMode = SpriteDrawMode::Sliced;
  sv.size = {3, 1};
  auto batch = spriteBatch(sv, 20);
  ASSERT_TRUE(batch);
  ASSERT_EQ(batch->vertices.size(), 4u);
  EXPECT_NEAR(batch->vertices[1].position.x - batch->vertices[0].position.x, 3, 1e-5);
}

TEST(SpriteBatchTest, DrawsNothingWithoutSpriteOrAlpha) {
  World world;
  auto& o = world.createObject("S");
  auto& sv = o.addComponent<SpriteView>();
  EXPECT_FALSE(spriteBatch(sv, 20));  // no sprite at all
  auto asset = std::make_shared<SpriteAsset>();
  sv.sprite = asset;
  sv.color.a = 0;
  EXPECT_FALSE(spriteBatch(sv, 20));
  sv.color.a = 0.01f;
  EXPECT_TRUE(spriteBatch(sv, 20));
}
