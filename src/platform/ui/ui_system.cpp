/*
 * Rebuilds the UI's rects from the object tree on every request, with no cache, and uses that one
 * ordered list for drawing, hit tests and the choice of back panel, so the three agree on what is
 * on top. Once a frame, in the pointer phase, it renews the safe area, then turns touches into
 * clicks, then handles the back key. Between frames it keeps just the held button and its finger,
 * the simulated notch and the open panels.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/draw_sources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace playrooms {

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Where a grid puts `o` among its parent's children: its place among the active ones.
std::optional<ScreenRect> gridCell(const UiElement& parent, const SceneObject& o) {
  const UiGrid* grid = parent.object->getComponent<UiGrid>();
  if (!grid || !grid->enabled()) return std::nullopt;
  int index = -1, count = 0;
  for (Node* child : parent.object->node().children()) {
    const SceneObject& c = child->object();
    // These skips must match those in walk(), or hidden children would leave holes in the grid.
    if (!c.activeInHierarchy() || c.isDestroyed() || c.getComponent<Canvas>()) continue;
    if (&c == &o) index = count;
    ++count;
  }
  if (index < 0) return std::nullopt;
  return grid->cell(parent.rect, parent.scale, index, count);
}

// The frame of a child from its parent's: see ui_rect.h for the rule.
UiElement childFrame(const UiElement& parent, SceneObject& o, const Screen& screen) {
  UiElement e{&o, parent.canvas, parent.rect, parent.scale};
  const UiRect* r = o.getComponent<UiRect>();
  if (!r) return e;
  ScreenRect base = r->fitToSafeArea ? safeAreaRect(screen) : parent.rect;
  Vec3 local = o.node().localPosition();
  Vec2 shift = mul({local.x, local.y}, parent.scale);
  // In a 1280 x 720 parent at scale 1, the default anchors and offsets give x 590 to 690 and y 310
  // to 410. A node scale of 0.5 about the centre pivot then makes that 615 to 665 and 335 to 385.
  Vec2 lo = base.min() + mul(base.size(), r->anchorMin) + mul(r->offsetMin, parent.scale) + shift;
  Vec2 hi = base.min() + mul(base.size(), r->anchorMax) + mul(r->offsetMax, parent.scale) + shift;
  // The cell replaces both corners before the pivot is taken, so node scale works about a point of
  // the cell. It also overrides fitToSafeArea.
  if (std::optional<ScreenRect> cell = gridCell(parent, o)) {
    lo = cell->min() + shift;
    hi = cell->max() + shift;
  }
  Vec3 s3 = o.node().localScale();
  // Absolute values keep lo below hi when a node is mirrored by a negative scale.
  Vec2 s{std::fabs(s3.x), std::fabs(s3.y)};
  Vec2 pivot = lo + mul(hi - lo, r->pivot);
  lo = pivot + mul(lo - pivot, s);
  hi = pivot + mul(hi - pivot, s);
  e.rect = ScreenRect::fromMinMax(lo, hi);
  e.scale = mul(parent.scale, s);
  return e;
}

bool usableCanvas(const Canvas* c) { return c && c->isActiveAndEnabled(); }

UiElement rootFrame(Canvas& canvas) {
  float f = canvas.scaleFactor();
  return {&canvas.object(), &canvas, canvas.rootRect(), {f, f}};
}

void walk(const UiElement& parent, const Screen& screen, std::vector<UiElement>& out) {
  for (Node* child : parent.object->node().children()) {
    SceneObject& o = child->object();
    if (!o.activeInHierarchy() || o.isDestroyed()) continue;
    if (o.getComponent<Canvas>()) continue;  // a nested canvas is an overlay of its own
    UiElement e = childFrame(parent, o, screen);
    out.push_back(e);
    // Passes the local copy, not out.back(): the recursion pushes to out, which may reallocate and
    // leave such a reference dangling.
    walk(e, screen, out);
  }
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  Input& input = world.input();
  // Both tests capture this, so the destructor has to clear them.
  input.pointerOverUiTest = [this](Vec2 p) { return isOverUi(p); };
  input.uiElementSelectedTest = [this] { return pressedButton() != nullptr; };
  // Systems live as long as their world, so the source is never removed: by the time this
  // system goes, the world is tearing all of them down.
  world.system<DrawSources>().add(*this);
}

UiSystem::~UiSystem() {
  Input& input = world_.input();
  input.pointerOverUiTest = nullptr;
  input.uiElementSelectedTest = nullptr;
}

std::vector<UiElement> UiSystem::layout() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world_.findComponents<Canvas>())
    if (usableCanvas(c)) canvases.push_back(c);
  // The sort has to be stable so that canvases of equal sortingOrder keep the order findComponents
  // gave them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiElement> out;
  const Screen& screen = world_.screen();
  for (Canvas* c : canvases) {
    UiElement root = rootFrame(*c);
    out.push_back(root);
    walk(root, screen, out);
  }
  return out;
}

std::optional<ScreenRect> UiSystem::rectOf(const SceneObject& object) const {
  if (!object.activeInHierarchy() || object.isDestroyed()) return std::nullopt;
  // The chain from the object up to its canvas, then laid out back down.
  std::vector<SceneObject*> chain;
  SceneObject* o = const_cast<SceneObject*>(&object);
  Canvas* canvas = nullptr;
  // Stops at the nearest canvas, matching walk(), which leaves nested canvases out. When the
  // object itself holds the canvas the chain is empty and the result is the root rect.
  for (; o; o = o->parentObject()) {
    if ((canvas = o->getComponent<Canvas>())) break;
    chain.push_back(o);
  }
  if (!usableCanvas(canvas)) return std::nullopt;
  UiElement e = rootFrame(*canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = childFrame(e, **it, world_.screen());
  return e.rect;
}

bool UiSystem::isRaycastTarget(const SceneObject& o) const {
  const UiImage* image = o.getComponent<UiImage>();
  if (image && image->enabled() && image->raycastTarget) return true;
  const UiText* text = o.getComponent<UiText>();
  if (text && text->enabled() && text->raycastTarget) return true;
  // A button with no image of its own is hit by its rect.
  const UiButton* button = o.getComponent<UiButton>();
  // The test is for an image being present at all: one that is disabled or has raycastTarget off
  // still stops the button from being hit by its own rect.
  return button && button->enabled() && !image;
}

SceneObject* UiSystem::hitTest(Vec2 p) const {
  auto elements = layout();
  // Goes from the last drawn to the first, so the first match is the topmost. Elements that are
  // not raycast targets are passed over and do not block.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->rect.contains(p) && isRaycastTarget(*it->object)) return it->object;
  return nullptr;
}

// Returns non-interactable buttons too; processPointer() is what refuses to press them. A button
// on the canvas object itself still counts, as it is checked before the climb stops there.
UiButton* UiSystem::buttonAt(Vec2 p) const {
  SceneObject* hit = hitTest(p);
  for (SceneObject* o = hit; o; o = o->parentObject()) {
    if (UiButton* b = o->getComponent<UiButton>(); b && b->enabled()) return b;
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

// "10,20,0,5" gives left 10, right 20, top 0, bottom 5. Missing numbers, negative ones, or
// anything left after the fourth give an empty result.
std::optional<SafeInsets> parseSafeInsets(const std::string& text) {
  float v[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    size_t used = 0;
    try {
      // When the text has run out, substr gives an empty string and stof throws, which ends in the
      // same empty result as a bad number.
      v[i] = std::stof(text.substr(at), &used);
    } catch (const std::exception&) {
      return std::nullopt;
    }
    if (v[i] < 0) return std::nullopt;
    at += used;
    if (i < 3) {
      if (at >= text.size() || text[at] != ',') return std::nullopt;
      ++at;
    }
  }
  if (at != text.size()) return std::nullopt;
  return SafeInsets{v[0], v[1], v[2], v[3]};
}

void UiSystem::simulateNotch(SafeInsets insets) {
  notch_ = insets;
  applySafeArea();
  Log::info("Simulated notch: left " + std::to_string(static_cast<int>(insets.left)) + ", right " +
            std::to_string(static_cast<int>(insets.right)) + ", top " + std::to_string(static_cast<int>(insets.top)) +
            ", bottom " + std::to_string(static_cast<int>(insets.bottom)));
}

void UiSystem::clearSimulatedNotch() {
  // Drops the notch first, so that refreshSafeArea() still keeps a reserved strip if there is one.
  notch_.reset();
  refreshSafeArea();
}

void UiSystem::reserveTopStrip(float pixels) {
  // NaN, infinite and negative heights all count as no strip.
  pixels = std::isfinite(pixels) ? std::max(0.0f, pixels) : 0.0f;
  Screen& s = world_.screen();
  if (pixels == s.coveredTop) return;
  s.coveredTop = pixels;
  refreshSafeArea();
}

// The reset belongs here and not in applySafeArea(), which runs every frame and would otherwise
// wipe a safe area set by the window.
void UiSystem::refreshSafeArea() {
  if (notch_ || world_.screen().coveredTop > 0) return applySafeArea();
  Screen& s = world_.screen();
  s.safeX = s.safeY = 0;
  s.safeWidth = s.safeHeight = -1;
}

void UiSystem::applySafeArea() {
  Screen& s = world_.screen();
  if (!notch_ && s.coveredTop <= 0) return;
  SafeInsets in = notch_.value_or(SafeInsets{});
  // The notch and the strip share the top edge, so the larger counts, not the sum: a notch of 40
  // under a strip of 60 gives 60, leaving 660 of a 720 high screen when the bottom inset is 0.
  in.top = std::max(in.top, s.coveredTop);
  s.safeX = in.left;
  s.safeY = in.bottom;
  s.safeWidth = std::max(0.0f, s.width - in.left - in.right);
  s.safeHeight = std::max(0.0f, s.height - in.top - in.bottom);
}

// ---- modal panels ----

bool UiSystem::modalPanelOpen() const {
  for (const Ref<ModalPanel>& m : modals_)
    if (m) return true;
  return false;
}

ModalPanel* UiSystem::topBackPanel() const {
  // Spares the layout when no panel is open. A panel outside any usable canvas never appears in
  // the layout, so it is not chosen even while open.
  if (!modalPanelOpen()) return nullptr;
  // The one drawn last among those with a back action: walk the drawing order from the top.
  const std::vector<UiElement> elements = layout();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    for (const Ref<ModalPanel>& m : modals_)
      if (m && &m->object() == it->object && m->handlesBack()) return m.get();
  return nullptr;
}

void UiSystem::modalOpened(ModalPanel& panel) {
  // Removing the panel before adding it keeps it in the list once, and moves a reopened one to the
  // end. Empty refs are dropped on the way.
  std::erase_if(modals_, [&](const Ref<ModalPanel>& m) { return !m || m.get() == &panel; });
  modals_.emplace_back(&panel);
}

void UiSystem::modalClosed(ModalPanel& panel) {
  std::erase_if(modals_, [&](const Ref<ModalPanel>& m) { return !m || m.get() == &panel; });
}

void UiSystem::phase(World&, FramePhase phase) {
  if (phase != FramePhase::Pointer) return;
  applySafeArea();  // the window may have been resized since last frame
  // Clicks run before the back key, so a panel that a click opens or closes this frame already
  // counts when the key's receiver is chosen.
  processPointer();
  processBackKey();
}

void UiSystem::processBackKey() {
  Input& input = world_.input();
  if (!input.escapePressed()) return;
  ModalPanel* top = topBackPanel();
  if (!top) return;
  // Consumed before the panel's actions run, so the press is used up even if one of them fails.
  // With no receiver the key is left for others.
  input.consumeEscape();
  world_.guarded(top, "back key", [&] { top->back(); });
}

void UiSystem::processPointer() {
  const Input& input = world_.input();
  auto findTouch = [&](int finger) -> const Touch* {
    for (const Touch& t : input.touches())
      if (t.fingerId == finger) return &t;
    return nullptr;
  };

  // A finger without a button means the button was destroyed while held; entering here lets the
  // press be cleared.
  if (pressed_.get() || pressFinger_ >= 0) {
    const Touch* t = findTouch(pressFinger_);
    UiButton* button = pressed_.get();
    if (!t || t->phase == TouchPhase::Cancelled || !button) {
      pressed_.reset();  // a cancelled touch or a destroyed button never clicks
      pressFinger_ = -1;
    } else {
      // Checked anew each frame, so sliding off the button and back before release still clicks.
      pressedOver_ = buttonAt(t->position) == button;
      if (t->phase == TouchPhase::Ended) {
        bool click = pressedOver_ && button->interactable && button->isActiveAndEnabled();
        // The press is cleared before the click runs, so handlers already see no button held, and
        // no state is left behind if they fail.
        pressed_.reset();
        pressFinger_ = -1;
        pressedOver_ = false;
        if (click) world_.guarded(button, "onClick", [&] { button->click(); });
      }
    }
  }

  // Runs after the release above, so one finger can let go and another press in the same frame.
  // While a button is held, new touches are ignored.
  if (!pressed_.get() && input.pointerWentDown()) {
    // The primary pointer is the finger that just began at the pointer's position.
    const Touch* began = nullptr;
    for (const Touch& t : input.touches())
      if (t.phase == TouchPhase::Began && t.position == input.pointerPosition()) began = &t;
    UiButton* button = began ? buttonAt(began->position) : nullptr;
    if (button && button->interactable && button->isActiveAndEnabled()) {
      pressed_ = Ref<UiButton>(button);
      pressFinger_ = began->fingerId;
      pressedOver_ = true;
    }
  }
}

}  // namespace playrooms
