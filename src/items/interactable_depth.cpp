// Depth ordering: an item's sprites are shifted together so its inner layering stays, and
// items touching on the ground are restacked by height (higher on screen = further back).
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "input/main_script.h"
#include "items/interactable.h"
#include "items/item_mover.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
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
// Whether `o` is carried in the item's world (by any finger): a carried item keeps its drag
// layer and no restack moves it.
bool carriedIn(const Interactable& item, const SceneObject& o) { return ItemMover::isCarried(item.object().world(), o); }

// The object's first component of type T: components of exactly T are recognised by their
// registered type (a pointer compare); only objects without one fall back to the cast.
template <class T>
T* componentOf(const SceneObject& o) {
  static const TypeInfo* exact = nullptr;  // looked up until the type has been registered
  if (!exact) exact = TypeRegistry::global().find(typeid(T));
  for (const auto& c : o.components())
    if (!c->isDestroyed() && &c->type() == exact) return static_cast<T*>(c.get());
  return o.getComponent<T>();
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

namespace {
// Shifts the views so that the lowest order becomes `l`; returns the new highest order.
int shiftOrders(const std::vector<SpriteView*>& views, int l, const std::string& layer) {
  int lowest = std::numeric_limits<int>::max();
  for (SpriteView* v : views) lowest = std::min(lowest, v->sortingOrder);
  int highest = std::numeric_limits<int>::min();
  for (SpriteView* v : views) {
    if (v->sortingLayerName != layer) v->sortingLayerName = layer;
    v->sortingOrder = l + (v->sortingOrder - lowest);
    highest = std::max(highest, v->sortingOrder);
  }
  return highest;
}
}  // namespace

void Interactable::ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer) {
  shiftOrders(requireSprites(*this), l, sortingOrderLayer);
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer) {
  if (carriedIn(*this, object())) return;  // a held item keeps its drag layer
  ChangeMySortingOrderAccordingToGround(l, sortingOrderLayer);
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  auto isSelected = [this](const SceneObject& o) { return carriedIn(*this, o); };
  // Each object's item is looked up once per restack (null: not an item), and membership of
  // the list is a set lookup, so the pass stays close to linear in the cluster's overlaps.
  struct Known {
    Interactable* item = nullptr;
    bool listed = false;
  };
  std::vector<Interactable*> list{this};
  std::unordered_map<const SceneObject*, Known> known;
  known.reserve(64);
  known[&object()] = {this, true};
  auto lookUp = [&](const SceneObject& o) -> Known& {
    auto [it, fresh] = known.try_emplace(&o);
    if (fresh) it->second.item = componentOf<Interactable>(o);
    return it->second;
  };

  // 1. The cluster: ground items connected to this one through a chain of overlaps.
  Physics& phys = physics();
  std::vector<Collider*> overlaps;
  for (size_t i = 0; i < list.size(); ++i) {
    // A disabled box finds nothing, so only live ones count.
    Collider* box = phys.lastLiveCollider(list[i]->object(), ColliderShape::Box);
    if (!box) continue;  // an entry without a box cannot be expanded
    phys.overlapCollider(*box, Layers::kAll, overlaps);
    for (Collider* other : overlaps) {
      SceneObject& o = other->object();
      if (isSelected(o)) continue;
      Known& k = lookUp(o);
      if (k.item && !k.item->ChildOfPAO && !k.listed) {
        k.listed = true;
        list.push_back(k.item);
      }
    }
  }

  // 2. Items straight above join, whatever they rest on; they are not expanded.
  Vec3 p = node().position();
  for (const RayHit& hit : phys.rayCastAll({p.x, p.y}, {0, 1})) {
    SceneObject& o = hit.collider->object();
    if (isSelected(o)) continue;
    Known& k = lookUp(o);
    if (k.item && !k.listed) {
      k.listed = true;
      list.push_back(k.item);
    }
  }

  // 3-4. Highest first, each drawn in front of all above it. Heights do not change during the
  // pass, so taking the highest left (the first of equal ones) is a stable sort by height.
  std::vector<std::pair<float, Interactable*>> byHeight;
  byHeight.reserve(list.size());
  for (Interactable* entry : list) byHeight.emplace_back(entry->node().position().y, entry);
  std::stable_sort(byHeight.begin(), byHeight.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  int running = MainScript::shared(object().world()).instance->minimumSortingOrderForScene;
  static const std::string kDefault = "Default";
  for (auto& [height, entry] : byHeight) {
    if (isSelected(entry->object())) continue;
    if (entry->takesGroundDepth()) running = shiftOrders(requireSprites(*entry), running, kDefault) + 1;
  }
}

}  // namespace playrooms
