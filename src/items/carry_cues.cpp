#include "items/carry_cues.h"

#include <algorithm>
#include <cmath>

#include "input/sound_manager.h"
#include "items/drop_search.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
const char* const kShadowSprite = "sprites/cues/lift_shadow.svg";
const char* const kGlowSprite = "sprites/cues/drop_glow.svg";
const char* const kOutlineSprite = "sprites/cues/drop_outline.svg";
// The sprites' own sizes in world units (100 pixels a unit).
constexpr Vec2 kShadowSize{2.0f, 2.0f};  // a round shadow, squashed flat by its scale
constexpr float kGlowSize = 2.0f;
constexpr float kOutlineBorder = 40;  // pixels of the outline kept whole at the corners

// How long a let-go item's shadow takes to fade.
constexpr float kShadowFade = 0.15f;
constexpr float kShadowAlpha = 0.9f;
// Under the item's feet, a little below: it floats over where it was.
constexpr float kShadowDrop = 0.04f;
// A glowing spot is half as wide again as what will rest on it, so that it shows around the
// carried item over it, never smaller than a fingertip.
constexpr float kGlowPerBody = 1.5f;
constexpr float kGlowSmallest = 1.0f, kGlowLargest = 2.6f;
constexpr float kOutlineMargin = 0.12f;
// Below every carried item on the drag layer, above the whole room.
constexpr int kGlowOrder = -32000;

void show(SceneObject& cue, bool shown) {
  if (cue.activeSelf() != shown) cue.setActive(shown);
}
}  // namespace

SceneObject& CarryCues::root(World& world) {
  if (!root_) root_ = Ref<SceneObject>(&world.createObject("CarryCues"));
  return *root_;
}

void CarryCues::loadSprites() {
  if (shadowSprite_) return;
  shadowSprite_ = SpriteLibrary::load(kShadowSprite);
  glowSprite_ = SpriteLibrary::load(kGlowSprite);
  SpriteOptions sliced;
  for (float& b : sliced.border) b = kOutlineBorder;
  outlineSprite_ = SpriteLibrary::load(kOutlineSprite, sliced);
}

CarryCues::Cue& CarryCues::pooled(World& world, std::vector<Cue>& pool, size_t i, const char* name, const Sprite& look) {
  // Cues of a room that has gone were destroyed with it; make them anew.
  std::erase_if(pool, [](const Cue& c) { return !c.object || !c.view; });
  while (pool.size() <= i) {
    SceneObject& o = world.createObject(name, &root(world).node());
    SpriteView& view = o.addComponent<SpriteView>();
    view.sortingLayerName = "Drag_Layer";
    view.sortingOrder = kGlowOrder;
    view.sprite = look;
    pool.push_back({Ref<SceneObject>(&o), Ref<SpriteView>(&view)});
  }
  return pool[i];
}

void CarryCues::clear() {
  // Nothing of a carry is left once it is over: the room at rest holds no cue.
  if (SceneObject* r = root_.get()) r->world().destroy(*r);
  root_.reset();
  shadows_.clear();
  glows_.clear();
  outlines_.clear();
  lit_.clear();
}

void CarryCues::update(ItemMover& mover) {
  if (!root_ && !mover.isLiftShown && !mover.isDropTargetShown) return;  // a room that shows none
  World& world = mover.object().world();
  loadSprites();
  if (mover.isLiftShown) {
    updateShadows(mover, world.time().deltaTime);
  } else {  // a cue the room stops asking for goes at once
    for (Shadow& s : shadows_)
      if (SpriteView* sv = s.view.get()) world.destroy(sv->object());
    shadows_.clear();
  }
  if (mover.isDropTargetShown) {
    updateGlows(mover);
  } else {
    for (auto* pool : {&glows_, &outlines_})
      for (Cue& c : *pool)
        if (c.object) show(*c.object, false);
  }
  if ((mover.holds().empty() && shadows_.empty()) || (!mover.isLiftShown && !mover.isDropTargetShown)) clear();
}

// ---- the lift's shadow ----

void CarryCues::updateShadows(ItemMover& mover, float dt) {
  World& world = mover.object().world();
  for (const auto& h : mover.holds()) {
    SceneObject* itemObject = h->item.get();
    Interactable* item = itemObject ? itemObject->getComponent<Interactable>() : nullptr;
    if (!item) continue;
    auto it = std::find_if(shadows_.begin(), shadows_.end(), [&](const Shadow& s) { return s.item.get() == item; });
    if (it != shadows_.end()) {
      it->strength = 1;
      continue;
    }
    SceneObject& view = world.createObject("LiftShadow", &root(world).node());
    SpriteView& sv = view.addComponent<SpriteView>();
    sv.sprite = shadowSprite_;
    shadows_.push_back({Ref<Interactable>(item), Ref<SpriteView>(&sv), 1});
  }
  for (Shadow& s : shadows_) {
    Interactable* item = s.item.get();
    SpriteView* sv = s.view.get();
    if (!item || !sv) {
      s.strength = 0;
      continue;
    }
    if (!ItemMover::isCarried(world, item->object())) s.strength -= dt / kShadowFade;
    SceneObject& view = sv->object();
    show(view, s.strength > 0 && item->object().activeInHierarchy());
    if (s.strength <= 0) continue;
    Box body = bodyOf(*item);
    float width = std::max(0.4f, body.size().x * 0.9f);
    float height = std::clamp(width * 0.35f, 0.2f, 0.7f);
    view.node().setPosition({body.center.x, body.min().y - kShadowDrop, 0});
    view.node().setLocalScale({width / kShadowSize.x, height / kShadowSize.y, 1});
    // Just under the item's lowest drawing, on that drawing's layer: above what it floats over.
    const SpriteView* lowest = nullptr;
    for (const SpriteView* v : item->spriteViews())
      if (!lowest || v->sortingOrder < lowest->sortingOrder) lowest = v;
    if (lowest) {
      sv->sortingLayerName = lowest->sortingLayerName;
      sv->sortingOrder = lowest->sortingOrder - 1;
    }
    sv->color = {1, 1, 1, kShadowAlpha * std::clamp(s.strength, 0.0f, 1.0f)};
  }
  // A shadow whose item has landed goes.
  std::erase_if(shadows_, [&](Shadow& s) {
    if (s.strength > 0) return false;
    if (SpriteView* sv = s.view.get()) world.destroy(sv->object());
    return true;
  });
}

// ---- the target's glow ----

void CarryCues::targetsOf(ItemMover& mover, Interactable& item, bool everyPlace, std::vector<Target>& out) const {
  auto add = [&](const DropPlan& plan) {
    switch (plan.outcome) {
      case DropPlan::Outcome::OnPoint: {
        const Node* point = plan.area->arrayOfPoints[static_cast<size_t>(plan.point)].get();
        if (point) out.push_back({point, false, point->position(), {}});
        break;
      }
      case DropPlan::Outcome::OnWholeArea:
      case DropPlan::Outcome::Taken: {
        Box b = plan.collider->bounds();
        out.push_back({plan.collider, true, b.center, {b.size().x, b.size().y}});
        break;
      }
      default: break;  // the floor, or home: nothing shows
    }
  };
  if (everyPlace) {
    for (const DropPlan& plan : everyDropPlace(item, item.dropRules())) add(plan);
  } else {
    add(item.planDrop({std::nullopt, 1 / mover.liftFactor()}));
  }
}

void CarryCues::updateGlows(ItemMover& mover) {
  World& world = mover.object().world();
  size_t glows = 0, outlines = 0;
  std::vector<Target> targets;
  std::set<uint64_t> carrying;
  const float pulse = 0.85f + 0.15f * std::sin(static_cast<float>(world.time().realtime) * 7.0f);
  for (const auto& h : mover.holds()) {
    SceneObject* itemObject = h->item.get();
    Interactable* item = itemObject ? itemObject->getComponent<Interactable>() : nullptr;
    if (!item || h->releasing || h->onItsWay) continue;
    carrying.insert(h->id);
    targets.clear();
    world.guarded(item, "showing where it would land", [&] { targetsOf(mover, *item, h->tapCarried, targets); });
    Box body = bodyOf(*item);
    float spot = std::clamp(kGlowPerBody * body.size().x / mover.liftFactor(), kGlowSmallest, kGlowLargest);
    std::set<const void*>& lit = lit_[h->id];
    bool lightedNow = false;
    for (const Target& t : targets) {
      lightedNow = lit.insert(t.key).second || lightedNow;
      Cue& cue = t.box ? pooled(world, outlines_, outlines++, "DropOutline", outlineSprite_)
                       : pooled(world, glows_, glows++, "DropGlow", glowSprite_);
      SpriteView& sv = *cue.view;
      cue.object->node().setPosition({t.at.x, t.at.y, 0});
      if (t.box) {
        sv.drawMode = SpriteDrawMode::Sliced;
        sv.size = {t.size.x + 2 * kOutlineMargin, t.size.y + 2 * kOutlineMargin};
      } else {
        float s = spot / kGlowSize;
        cue.object->node().setLocalScale({s, s, 1});
      }
      sv.color = {1, 1, 1, pulse};
      show(*cue.object, true);
    }
    if (lightedNow && mover.dropTargetSound) SoundManager::in(world).PlayEffect(mover.dropTargetSound);
  }
  for (size_t i = glows; i < glows_.size(); ++i)
    if (glows_[i].object) show(*glows_[i].object, false);
  for (size_t i = outlines; i < outlines_.size(); ++i)
    if (outlines_[i].object) show(*outlines_[i].object, false);
  // A carry that ended forgets what it lit: the next one sounds anew.
  std::erase_if(lit_, [&](const auto& entry) { return !carrying.contains(entry.first); });
}

}  // namespace playrooms
