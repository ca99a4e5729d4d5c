// The UI's screen-space batches: images (plain, sliced or flat colour) and text, in layout
// order. The draw list sorts by canvas sortingOrder, then by our running sequence, so a canvas
// draws in hierarchy order and a later sibling covers an earlier one.
#include <cmath>

#include "platform/core/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace playrooms {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

DrawBatch baseBatch(const UiElement& e, uint64_t sequence) {
  DrawBatch b;
  b.screenSpace = true;
  b.layerIndex = 0;
  b.sortingOrder = e.canvas->sortingOrder;
  b.sequence = sequence;
  return b;
}

// A grid of quads over x[0..nx) by y[0..ny) with matching texture coordinates.
void addGrid(DrawBatch& b, const float* xs, const float* us, int nx, const float* ys, const float* vs, int ny,
             Color color) {
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) b.vertices.push_back({{xs[i], ys[j]}, {us[i], vs[j]}, color});
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      int a = j * nx + i, c = a + 1, d = a + nx, e = d + 1;
      b.indices.insert(b.indices.end(), {a, c, e, a, e, d});
    }
}

void addQuad(DrawBatch& b, const ScreenRect& r, Color color) {
  float xs[] = {r.x, r.x + r.width}, us[] = {0, 1};
  float ys[] = {r.y, r.y + r.height}, vs[] = {1, 0};  // v runs down from the top
  addGrid(b, xs, us, 2, ys, vs, 2, color);
}

// Nine patches: the sprite's borders keep their size in reference pixels, shrunk evenly when the
// rect is too small to hold both.
void addSliced(DrawBatch& b, const ScreenRect& r, const SpriteAsset& s, Vec2 scale, Color color) {
  float l = s.borderLeft * scale.x, rt = s.borderRight * scale.x;
  float bt = s.borderBottom * scale.y, tp = s.borderTop * scale.y;
  if (l + rt > r.width && l + rt > 0) {
    float k = r.width / (l + rt);
    l *= k, rt *= k;
  }
  if (bt + tp > r.height && bt + tp > 0) {
    float k = r.height / (bt + tp);
    bt *= k, tp *= k;
  }
  float pw = static_cast<float>(std::max(1, s.pixelWidth)), ph = static_cast<float>(std::max(1, s.pixelHeight));
  float xs[] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  float us[] = {0, s.borderLeft / pw, 1 - s.borderRight / pw, 1};
  float ys[] = {r.y, r.y + bt, r.y + r.height - tp, r.y + r.height};
  float vs[] = {1, 1 - s.borderBottom / ph, s.borderTop / ph, 0};
  addGrid(b, xs, us, 4, ys, vs, 4, color);
}

void drawImage(const UiElement& e, UiImage& image, uint64_t sequence, DrawList& out) {
  // The button whose look this image shows: on its own object or, as a named target image, above.
  Color tint;
  for (SceneObject* o = e.object; o; o = o->parentObject()) {
    if (UiButton* button = o->getComponent<UiButton>(); button && button->enabled() && button->image() == &image) {
      tint = button->currentTint();
      break;
    }
    if (o->getComponent<Canvas>()) break;
  }
  DrawBatch b = baseBatch(e, sequence);
  Color color = multiply(image.color, tint);
  b.sprite = image.sprite;
  if (image.sprite) {
    b.placeholder = image.sprite->missing;
    b.rasterWidth = std::max(1, static_cast<int>(std::lround(e.rect.width)));
    b.rasterHeight = std::max(1, static_cast<int>(std::lround(e.rect.height)));
  }
  if (image.sliced && image.sprite) {
    // Rasterised at its own size on this screen so the corners stay crisp.
    b.rasterWidth = std::max(1, static_cast<int>(std::lround(image.sprite->pixelWidth * e.scale.x)));
    b.rasterHeight = std::max(1, static_cast<int>(std::lround(image.sprite->pixelHeight * e.scale.y)));
    addSliced(b, e.rect, *image.sprite, e.scale, color);
  } else {
    addQuad(b, e.rect, color);
  }
  out.add(std::move(b));
}

void drawText(const UiElement& e, UiText& text, uint64_t sequence, DrawList& out) {
  int pixelSize = static_cast<int>(std::lround(text.fontSize * e.scale.y));
  auto image = text.rendered(pixelSize, static_cast<int>(std::floor(e.rect.width)));
  if (!image) return;
  float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
  int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  float x = column == 0 ? e.rect.x : column == 1 ? e.rect.x + (e.rect.width - w) * 0.5f : e.rect.x + e.rect.width - w;
  float y = row == 0 ? e.rect.y + e.rect.height - h : row == 1 ? e.rect.y + (e.rect.height - h) * 0.5f : e.rect.y;
  // Whole pixels keep the glyphs sharp.
  ScreenRect r{std::round(x), std::round(y), w, h};
  DrawBatch b = baseBatch(e, sequence);
  b.image = image;
  addQuad(b, r, text.color);
  out.add(std::move(b));
}

}  // namespace

void UiSystem::collectDraws(World&, DrawList& out) {
  uint64_t sequence = 0;
  for (const UiElement& e : layout()) {
    // Image under text on the same object, as a label on a button face.
    if (UiImage* image = e.object->getComponent<UiImage>(); image && image->enabled())
      drawImage(e, *image, sequence++, out);
    if (UiText* text = e.object->getComponent<UiText>(); text && text->enabled()) drawText(e, *text, sequence++, out);
  }
}

}  // namespace playrooms
