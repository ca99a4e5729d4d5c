// Labels: the glyph image is made once and kept until what it shows changes.
#include "platform/render/draw_sources.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace playrooms::test {
namespace {

class Text : public UiFixture {
 protected:
  // Skipping here keeps the test bodies from running on a machine without a usable font, where
  // there would be no glyph image to check.
  void SetUp() override {
    if (!FontLibrary::available()) GTEST_SKIP() << "no Andika or DejaVu font installed";
  }
  UiText& label = rect("Label", {0.5f, 0.5f}, {0, 0}, {600, 100}).addComponent<UiText>();

  // Returns the first batch that carries an image, or null when nothing with an image is drawn.
  // The pointer leads into list, so the next call makes it stale.
  const DrawBatch* textBatch() {
    list.clear();
    world.system<DrawSources>().collect(list);
    for (const DrawBatch& b : list.batches())
      if (b.image) return &b;
    return nullptr;
  }
  DrawList list;
};

TEST_F(Text, ImageIsRemadeOnlyWhenWhatItShowsChanges) {
  label.text = "Play";
  const DrawBatch* first = textBatch();
  ASSERT_NE(first, nullptr);
  // Taken out of the batch because the next textBatch() clears the list that first points into.
  auto image = first->image;
  EXPECT_GT(image->width, 0);
  EXPECT_EQ(label.renderCount(), 1);

  // Frames and colour changes reuse the image: colour is a tint at draw time.
  frame();
  label.color = {1, 0, 0, 1};
  const DrawBatch* again = textBatch();
  EXPECT_EQ(again->image, image);
  EXPECT_EQ(again->vertices[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(label.renderCount(), 1);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"text", [&] { label.text = "Play again"; }},
      {"font size", [&] { label.fontSize = 48; }},
      {"screen height", [&] { setScreen(2400, 1080); }},
  };
  // Starts at the one render already made. Each change must add exactly one, giving 2, 3 and 4.
  int count = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    const DrawBatch* b = textBatch();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(label.renderCount(), ++count);
    EXPECT_EQ(b->image->id, image->id);  // same texture slot for the backends
    EXPECT_GT(b->image->version, image->version);
    // Moves the baseline on, so the next version is compared with the latest image and not the
    // first.
    image = b->image;
  }
}

TEST_F(Text, AlignmentPlacesTheBlockInsideTheRect) {
  label.text = "Hi";
  struct Case {
    TextAlignment a;
    bool left, bottom;  // which rect edge the glyph block should touch
  };
  // Rect (340,310)-(940,410).
  const Case cases[] = {{TextAlignment::LowerLeft, true, true}, {TextAlignment::UpperRight, false, false}};
  for (const Case& c : cases) {
    label.alignment = c.a;
    const DrawBatch* b = textBatch();
    ASSERT_NE(b, nullptr);
    // Vertex 0 is the lower-left corner of the glyph quad and vertex 3 the upper-right, so
    // LowerLeft is checked at (340,310) and UpperRight at (940,410).
    Vec2 lo = b->vertices[0].position, hi = b->vertices[3].position;
    if (c.left) EXPECT_FLOAT_EQ(lo.x, 340);
    else EXPECT_FLOAT_EQ(hi.x, 940);
    if (c.bottom) EXPECT_FLOAT_EQ(lo.y, 310);
    else EXPECT_FLOAT_EQ(hi.y, 410);
  }
  // An empty label draws no image at all, rather than keeping the last one.
  label.text.clear();
  EXPECT_EQ(textBatch(), nullptr);
}

}  // namespace
}  // namespace playrooms::test
