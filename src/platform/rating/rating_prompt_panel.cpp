// The rating prompt's look: a dimmed screen, a card with five stars, a big green star button to
// rate and a round close button. Pictures only, no words.
#include "platform/core/scene_object.h"
#include "platform/core/sprite.h"
#include "platform/rating/rating_prompt.h"
#include "platform/ui/canvas.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

namespace {

constexpr int kAboveEveryCanvas = 30000;

// The centre is an offset from the parent's middle, so children keep their place on the card
// wherever it sits.
SceneObject& picture(World& world, SceneObject& parent, const char* name, const char* file, Vec2 centre, Vec2 size,
                     bool sliced = false) {
  SceneObject& o = world.createObject(name, &parent.node());
  o.addComponent<UiRect>().pin({0.5f, 0.5f}, centre, size);
  UiImage& image = o.addComponent<UiImage>();
  SpriteOptions options;
  if (sliced) {
    // One border width on every side keeps the corners undistorted when the picture is stretched
    // to the requested size.
    for (float& b : options.border) b = 34;
    image.sliced = true;
  }
  image.sprite = SpriteLibrary::load(std::string("sprites/services/") + file, options);
  return o;
}

}  // namespace

SceneObject& RatingPrompt::buildPanel() {
  World& world = world_;
  world.system<UiSystem>();
  SceneObject& root = world.createObject("RatingPrompt");
  root.addComponent<Canvas>().sortingOrder = kAboveEveryCanvas;
  // Nothing over it, and the back key says "not now".
  root.addComponent<ModalPanel>().backPressed.add(this, [this] { close(false); });

  SceneObject& shade = world.createObject("Shade", &root.node());
  shade.addComponent<UiRect>().stretchToParent();
  shade.addComponent<UiImage>().color = {0.05f, 0.05f, 0.12f, 0.6f};  // takes every touch off the scene

  SceneObject& card = picture(world, root, "Card", "card.svg", {0, 0}, {640, 420}, true);
  for (int i = 0; i < 5; ++i)
    picture(world, card, "Star", "star.svg", {-200.0f + 100.0f * static_cast<float>(i), 80}, {88, 88})
        .getComponent<UiImage>()->raycastTarget = false;

  SceneObject& rate = picture(world, card, "Rate", "rate_button.svg", {0, -90}, {240, 150}, true);
  picture(world, rate, "Star", "star.svg", {0, 0}, {110, 110}).getComponent<UiImage>()->raycastTarget = false;
  rate.addComponent<UiButton>().onClick.add(this, [this] { close(true); });

  SceneObject& later = picture(world, card, "Later", "close.svg", {290, 180}, {100, 100});
  later.addComponent<UiButton>().onClick.add(this, [this] { close(false); });
  return root;
}

}  // namespace playrooms
