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
// A glowing spot is about the size of what will rest on it, never smaller than a fingertip.
constexpr float kGlowSmallest = 1.0f, kGlowLargest = 2.2f;
constexpr float kOutlineMargin = 0.12f;
// Below every carried item on the drag layer, above the whole room.
constexpr int kGlowOrder = -32000;

Sprite sprite(const char* path, float border = 0) {
  SpriteOptions options;
  for (float& b : options.border) b = border;
  return SpriteLibrary::load(path, options);
}

void show(SceneObject& cue, bool shown) {
  if (cue.activeSelf() != shown) cue.setActive(shown);
}
}  // namespace

SceneObject& CarryCues::root(World& world) {
  if (!root_) root_ = Ref<SceneObject>(&world.createObject("CarryCues"));
  return *root_;
}

SceneObject& CarryCues::pooled(World& world, std::vector<Ref<SceneObject>>& pool, size_t i, const char* name) {
  // Cues of a room that has gone were destroyed with it; make them anew.
  std::erase_if(pool, [](const Ref<SceneObject>& o) { return !o; });
  while (pool.size() <= i) {
    SceneObject& o = world.createObject(name, &root(world).node());
    o.addComponent<SpriteView>().sortingLayerName = "Drag_Layer";
    pool.push_back(Ref<SceneObject>(&o));
  }
  return *pool[i];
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
  World& world = mover.object().world();
  if (mover.isLiftShown) updateShadows(mover, world.time().deltaTime);
  if (mover.isDropTargetShown) updateGlows(mover);
  if (mover.holds().empty() && shadows_.empty() && root_) clear();
}

// ---- the lift's shadow ----

void CarryCues::updateShadows(ItemMover& mover, float dt) {
  World& world = mover.object().world();
  for (const auto& h : mover.holds()) {
    SceneObject* item = h->item.get();
    if (!item) continue;
    auto it = std::find_if(shadows_.begin(), shadows_.end(), [&](const Shadow& s) { return s.item.get() == item; });
    if (it == shadows_.end()) {
      SceneObject& view = world.createObject("LiftShadow", &root(world).node());
      SpriteView& sv = view.addComponent<SpriteView>();
      sv.sprite = sprite(kShadowSprite);
      shadows_.push_back({h->item, Ref<SceneObject>(&view), 1});
    } else {
      it->strength = 1;
    }
  }
  for (Shadow& s : shadows_) {
    Interactable* item = s.item ? s.item->getComponent<Interactable>() : nullptr;
    if (!item || !s.view) {
      s.strength = 0;
      continue;
    }
    if (!ItemMover::isCarried(world, *s.item)) s.strength -= dt / kShadowFade;
    SceneObject& view = *s.view;
    show(view, s.strength > 0 && s.item->activeInHierarchy());
    if (s.strength <= 0) continue;
    Box body = bodyOf(*item);
    float width = std::max(0.4f, body.size().x * 0.9f);
    float height = std::clamp(width * 0.35f, 0.2f, 0.7f);
    view.node().setPosition({body.center.x, body.min().y - kShadowDrop, 0});
    view.node().setLocalScale({width / kShadowSize.x, height / kShadowSize.y, 1});
    SpriteView& sv = *view.getComponent<SpriteView>();
    // Just under the item, on its own layer: above what it floats over, below the item.
    const std::vector<SpriteView*> views = item->spriteViews();
    if (!views.empty()) {
      sv.sortingLayerName = views.front()->sortingLayerName;
      sv.sortingOrder = item->GetLowesetSortingOrder() - 1;
    }
    sv.color = {1, 1, 1, kShadowAlpha * std::clamp(s.strength, 0.0f, 1.0f)};
  }
  // A shadow whose item has landed goes.
  std::erase_if(shadows_, [&](Shadow& s) {
    if (s.strength > 0) return false;
    if (s.view) world.destroy(*s.view);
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
    float spot = std::clamp(body.size().x / mover.liftFactor(), kGlowSmallest, kGlowLargest);
    std::set<const void*>& lit = lit_[h->id];
    bool lightedNow = false;
    for (const Target& t : targets) {
      lightedNow = lit.insert(t.key).second || lightedNow;
      SceneObject& cue = t.box ? pooled(world, outlines_, outlines++, "DropOutline") : pooled(world, glows_, glows++, "DropGlow");
      SpriteView& sv = *cue.getComponent<SpriteView>();
      cue.node().setPosition({t.at.x, t.at.y, 0});
      if (t.box) {
        sv.sprite = sprite(kOutlineSprite, kOutlineBorder);
        sv.drawMode = SpriteDrawMode::Sliced;
        sv.size = {t.size.x + 2 * kOutlineMargin, t.size.y + 2 * kOutlineMargin};
      } else {
        sv.sprite = sprite(kGlowSprite);
        float s = spot / kGlowSize;
        cue.node().setLocalScale({s, s, 1});
      }
      sv.sortingOrder = kGlowOrder;
      sv.color = {1, 1, 1, pulse};
      show(cue, true);
    }
    if (lightedNow && mover.dropTargetSound) SoundManager::in(world).PlayEffect(mover.dropTargetSound);
  }
  for (size_t i = glows; i < glows_.size(); ++i)
    if (glows_[i]) show(*glows_[i], false);
  for (size_t i = outlines; i < outlines_.size(); ++i)
    if (outlines_[i]) show(*outlines_[i], false);
  // A carry that ended forgets what it lit: the next one sounds anew.
  std::erase_if(lit_, [&](const auto& entry) { return !carrying.contains(entry.first); });
}

}  // namespace playrooms
