// Depth ordering: an item's sprites are shifted together so its inner layering stays, and
// items touching on the ground are restacked by height (higher on screen = further back).
#include <algorithm>
#include <limits>

#include "input/main_script.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/physics/physics.h"

namespace playrooms {

std::vector<SpriteView*> Interactable::spriteViews() const {
  return object().getComponentsInChildren<SpriteView>(true);
}

namespace {
std::vector<SpriteView*> requireSprites(const Interactable& item) {
  auto views = item.spriteViews();
  if (views.empty()) throw SetupError("item " + item.object().path() + " has no SpriteView");
  return views;
}
// The item being dragged in the item's world, or nullptr.
const SceneObject* selectedIn(const Interactable& item) {
  return ItemMover::shared(item.object().world()).selectedItem.get();
}
}  // namespace

int Interactable::GetLowesetSortingOrder() const {
  int lowest = std::numeric_limits<int>::max();
  for (SpriteView* v : requireSprites(*this)) lowest = std::min(lowest, v->sortingOrder);
  return lowest;
}

int Interactable::GetHighestSortingOrder() const {
  int highest = std::numeric_limits<int>::min();
  for (SpriteView* v : requireSprites(*this)) highest = std::max(highest, v->sortingOrder);
  return highest;
}

int Interactable::GetHighestSortingOrderTapping() const {
  auto views = requireSprites(*this);
  int order = views.front()->sortingOrder;
  // Nested items and fully transparent parts do not lift the item.
  for (SpriteView* v : views)
    if (v->color.a > 0 && !v->object().getComponent<Interactable>()) order = std::max(order, v->sortingOrder);
  return order;
}

void Interactable::ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer) {
  auto views = requireSprites(*this);
  int lowest = GetLowesetSortingOrder();
  for (SpriteView* v : views) {
    v->sortingLayerName = sortingOrderLayer;
    v->sortingOrder = l + (v->sortingOrder - lowest);
  }
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer) {
  if (selectedIn(*this) == &object()) return;  // a held item keeps its drag layer
  ChangeMySortingOrderAccordingToGround(l, sortingOrderLayer);
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  const SceneObject* selected = selectedIn(*this);
  auto isSelected = [selected](const SceneObject& o) { return &o == selected; };
  std::vector<Interactable*> list{this};
  auto listed = [&](Interactable* i) { return std::find(list.begin(), list.end(), i) != list.end(); };

  // 1. The cluster: ground items connected to this one through a chain of overlaps.
  for (size_t i = 0; i < list.size(); ++i) {
    Collider* box = nullptr;
    for (Collider* c : list[i]->object().getComponents<Collider>())
      if (c->shape() == ColliderShape::Box) box = c;
    if (!box) continue;  // an entry without a box cannot be expanded
    for (Collider* other : physics().overlapCollider(*box, Layers::kAll)) {
      SceneObject& o = other->object();
      if (isSelected(o)) continue;
      Interactable* item = o.getComponent<Interactable>();
      if (item && !item->ChildOfPAO && !listed(item)) list.push_back(item);
    }
  }

  // 2. Items straight above join, whatever they rest on; they are not expanded.
  Vec3 p = node().position();
  for (const RayHit& hit : physics().rayCastAll({p.x, p.y}, {0, 1})) {
    SceneObject& o = hit.collider->object();
    if (isSelected(o)) continue;
    Interactable* item = o.getComponent<Interactable>();
    if (item && !listed(item)) list.push_back(item);
  }

  // 3-4. Highest first, each drawn in front of all above it. Heights do not change during the
  // pass, so taking the highest left (the first of equal ones) is a stable sort by height.
  std::vector<std::pair<float, Interactable*>> byHeight;
  byHeight.reserve(list.size());
  for (Interactable* entry : list) byHeight.emplace_back(entry->node().position().y, entry);
  std::stable_sort(byHeight.begin(), byHeight.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  int running = MainScript::shared(object().world()).instance->minimumSortingOrderForScene;
  for (auto& [height, entry] : byHeight) {
    if (isSelected(entry->object())) continue;
    if (entry->takesGroundDepth()) {
      entry->ChangeMySortingOrderAccordingToGround(running, "Default");
      running = entry->GetHighestSortingOrder() + 1;
    }
  }
}

}  // namespace playrooms
