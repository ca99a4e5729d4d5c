#include "items/item_mover.h"

#include <algorithm>

#include "input/game_manager.h"
#include "input/main_script.h"
#include "input/sound_manager.h"
#include "items/carry_taker.h"
#include "items/drop_timings.h"
#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/game_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
constexpr float kPickRadius = 0.1f;
// How much bigger a carried item is drawn with the lift shown: enough to see, not to change
// what it covers much.
constexpr float kLiftGrowth = 1.08f;

bool holdsPickUps(ClaimHolds holds) {
  return (static_cast<uint8_t>(holds) & static_cast<uint8_t>(ClaimHolds::pickUps)) != 0;
}
}  // namespace

ItemMover::Shared& ItemMover::shared(World& world) { return GameState::of<Shared>(world); }

bool ItemMover::stop(World& world) { return TouchClaims::of(world).pickUpsHeld(); }

bool ItemMover::isCarried(World& world, const SceneObject& item) {
  const Shared& s = shared(world);
  if (s.selectedItem.get() == &item) return true;
  ItemMover* mover = s.instance.get();
  return mover && mover->holdOfItem(item) != nullptr;
}

ItemMover::Shared& ItemMover::shared() const { return shared(object().world()); }

SceneObject* ItemMover::heldBy(int finger) const {
  for (const auto& h : holds_)
    if (h->finger == finger && finger != kNoFinger) return h->item.get();
  return nullptr;
}

float ItemMover::liftFactor() const { return isLiftShown ? kLiftGrowth : 1.0f; }

float ItemMover::dropReachInWorld() const {
  if (dropReach <= 0 || !myCamera) return 0;
  const Screen& screen = object().world().screen();
  if (screen.height <= 0) return 0;
  // Millimetres to pixels on this screen, pixels to world units through the camera.
  float worldPerPixel = 2 * myCamera->orthographicSize / static_cast<float>(screen.height);
  return dropReach * screen.pixelsPerMillimetre() * worldPerPixel;
}

void ItemMover::awake() { shared().instance = Ref<ItemMover>(this); }

void ItemMover::start() {
  myCamera = Ref<Camera>(Camera::main(object().world()));
  screenMaxHeight = MainScript::shared(object().world()).maxHeightFromCenter;
}

void ItemMover::onEnable() {
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.add(this, &ItemMover::OnTouchBegin);
  touches.OnMouseMoved.add(this, &ItemMover::OnTouchMoved);
  touches.OnMouseEnded.add(this, &ItemMover::OnTouchEnded);
  touches.OnFingerDown.add(this, &ItemMover::OnFingerDown);
  touches.OnFingerMoved.add(this, &ItemMover::OnFingerMoved);
  touches.OnFingerEnded.add(this, &ItemMover::OnFingerEnded);
}

void ItemMover::onDisable() {
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.remove(this, &ItemMover::OnTouchBegin);
  touches.OnMouseMoved.remove(this, &ItemMover::OnTouchMoved);
  touches.OnMouseEnded.remove(this, &ItemMover::OnTouchEnded);
  touches.OnFingerDown.remove(this, &ItemMover::OnFingerDown);
  touches.OnFingerMoved.remove(this, &ItemMover::OnFingerMoved);
  touches.OnFingerEnded.remove(this, &ItemMover::OnFingerEnded);
  // The claims went with the disable; what they held is let go where it is, not left carried.
  for (const auto& h : holds_) h->claim.end();
  cues_.clear();
}

void ItemMover::update() { refreshSelected(); }

// After every move and tween of the frame, so the cues show where things are drawn.
void ItemMover::lateUpdate() { cues_.update(*this); }

// ---- the dispatcher's events ----

void ItemMover::OnTouchBegin(Vec3 mosPos) { touchBegan(object().world().input().pointerFinger(), mosPos); }
void ItemMover::OnTouchMoved() { touchMoved(object().world().input().pointerFinger()); }
void ItemMover::OnTouchEnded() { touchEnded(object().world().input().pointerFinger()); }
void ItemMover::OnFingerDown(int finger, Vec3 screen) { touchBegan(finger, screen); }
void ItemMover::OnFingerMoved(int finger) { touchMoved(finger); }
void ItemMover::OnFingerEnded(int finger) { touchEnded(finger); }

// ---- pick-up ----

void ItemMover::touchBegan(int finger, Vec3 screen) {
  World& world = object().world();
  refreshSelected();
  if (GameManager::sceneCovered(world)) return;
  if (Hold* carried = tapCarried()) {
    if (!carried->onItsWay && !carried->downOnLift) deliver(*carried, finger, screen);
    return;
  }
  // The finger still carries what it lifted a moment ago (its release wait): nothing new. The
  // first finger picks nothing while an item is selected, as the room's furniture reads it.
  if (holdOf(finger) || (finger == world.input().pointerFinger() && shared().selectedItem)) return;
  Vec3 at = myCamera->screenToWorldPoint(screen);
  at.z = 0;
  if (!mayPickUp(finger)) return;

  Interactable* candidate = nullptr;
  int best = -100;
  Physics& queries = world.system<Physics>();
  for (Collider* c : queries.overlapCircleAll({at.x, at.y}, kPickRadius, interactableLayer)) {
    Interactable* item = c->object().getComponent<Interactable>();
    if (!item || !item->isAllowToDrag) continue;
    int order = item->GetHighestSortingOrderTapping();
    if (order > best) {
      best = order;
      candidate = item;
    }
  }
  // A finger on an item another finger holds (or one still landing) does nothing.
  if (!candidate || busy(*candidate)) return;
  pickUp(*candidate, finger, screen);
}

bool ItemMover::mayPickUp(int finger) const {
  World& world = object().world();
  bool anotherCarries = std::any_of(holds_.begin(), holds_.end(), [&](const auto& h) {
    return h->finger != finger && h->finger != kNoFinger && !h->releasing;
  });
  if (!anotherCarries) return !stop(world);
  // Beside another child's carry: only what is not the carrying and landing of items holds
  // this finger off (furniture pressed, the bar dragged).
  for (const TouchClaims::Entry& e : TouchClaims::of(world).entries()) {
    if (!holdsPickUps(e.holds) || e.owner == this) continue;
    if (dynamic_cast<const Interactable*>(e.owner)) continue;  // a drop settling
    return false;
  }
  return true;
}

bool ItemMover::busy(const Interactable& item) const {
  if (item.isSettling()) return true;
  for (const Node* n = &item.node(); n; n = n->parent())
    if (holdOfItem(n->object())) return true;
  return false;
}

void ItemMover::pickUp(Interactable& item, int finger, Vec3 screen) {
  World& world = object().world();
  Shared& s = shared();
  SceneObject& itemObject = item.object();
  Node& itemNode = item.node();

  // Chosen before anything changes, so a set-up fault in the sound leaves the item where it is.
  AudioClipRef sound = item.pickUpSound();
  if (!sound && isLiftShown) sound = liftSound;
  if (sound) SoundManager::in(world).PlayEffect(sound);

  hold(item, finger);
  Hold& h = *holdOfItem(itemObject);
  h.downAt = {screen.x, screen.y};
  h.downTime = world.time().realtime;
  itemNode.setLocalRotation(item.originalRotation);
  if (item.ObjectToTurnOnTap) item.ObjectToTurnOnTap->setActive(true);
  s.previousPosition = h.pickedUpAt = itemNode.position();
  item.StartAction();
  item.ChildOfPAO = false;
  item.onPickedUp();

  for (SpriteView* view : itemObject.getComponentsInChildren<SpriteView>(false)) view->sortingLayerName = "Drag_Layer";

  Vec2 pointer = fingerPosition(finger);
  offset = h.offset = itemNode.position() - myCamera->screenToWorldPoint({pointer.x, pointer.y, 0});

  // Areas the item carries (a tray, a character's hands) take nothing while it is held.
  for (PlacingObjectData* area : itemObject.getComponentsInChildren<PlacingObjectData>(true))
    if (area->myCollider2D) area->myCollider2D->setEnabled(false);

  if (item.isAllowToChangeAnimation) {
    if (AnimPlayer* player = itemObject.getComponent<AnimPlayer>()) {
      const Clip& idle = checkedAt(player->clips(), 0, "clips");
      if (!idle) throw SetupError("the item's first clip is empty");
      player->play(idle->name);
    }
  }
  item.StopLoopSound();
}

void ItemMover::hold(Interactable& item, int finger) {
  World& world = object().world();
  auto h = std::make_unique<Hold>();
  const uint64_t id = h->id = nextHold_++;
  h->finger = finger;
  h->item = Ref<SceneObject>(&item.object());
  h->pickedUpAt = item.node().position();
  // Held from the finger's first frame: if the room is left before the finger lifts, the item
  // is let go there and then and lands where it would have landed.
  h->claim.take(*this, finger, ClaimHolds::both, "hold", [this, id] { letGo(id); });
  holds_.push_back(std::move(h));
  // The primary finger's carry is the selected item; a room driven without a finger down (a
  // generator's hand-out, a test) selects it too.
  const Input& input = world.input();
  if (!shared().selectedItem && (finger == input.pointerFinger() || !input.pointerHeld()))
    shared().selectedItem = Ref<SceneObject>(&item.object());
  item.node().setParent(nullptr);
  item.node().setLocalScale(item.originalScale * liftFactor());
}

void ItemMover::handOver() {
  if (SceneObject* held = shared().selectedItem.get()) handOver(*held);
  shared().selectedItem.reset();
}

void ItemMover::handOver(const SceneObject& item) {
  // The taker has already given the item its own place and size.
  if (Hold* h = holdOfItem(item)) endHold(h->id);
  if (shared().selectedItem.get() == &item) shared().selectedItem.reset();
  refreshSelected();
}

// ---- carrying ----

void ItemMover::touchMoved(int finger) {
  refreshSelected();
  Hold* h = holdOf(finger);
  if (!h || h->releasing || !h->item) return;
  Vec2 pointer = fingerPosition(finger);
  if (!h->wentFar) {
    // A tap may wobble a little; further than this it is a drag.
    constexpr float kTapWobble = 20;  // pixels at 1280 x 720
    float scale = static_cast<float>(object().world().screen().height) / 720.0f;
    h->wentFar = (pointer - h->downAt).length() > kTapWobble * scale;
  }
  carryTo(*h, pointer);
}

void ItemMover::carryTo(Hold& h, Vec2 pointer) {
  Node& itemNode = h.item->node();
  curScreenPoint = {pointer.x, pointer.y, 0};
  curPosition = myCamera->screenToWorldPoint(curScreenPoint) + h.offset;
  float cameraY = myCamera->node().position().y;
  curPosition.y = clampf(curPosition.y, cameraY - screenMaxHeight, cameraY + screenMaxHeight);
  itemNode.setPosition(curPosition);
  const Interactable* item = h.item->getComponent<Interactable>();
  if (isScalingEffectUse && (!item || item->scalesWithHeight())) {
    float s = heightScale(itemNode.position().y) * liftFactor();
    itemNode.setLocalScale({s, s, s});
  }
}

float ItemMover::heightScale(float worldY) const {
  // ((top + y) - top) / bottom: the top limit cancels out.
  float t = clampf(((TopYLimit + worldY) - TopYLimit) / BottomYLimit, 0, 1);
  return minScaling + (maxScaling - minScaling) * t;
}

void ItemMover::ChangeMyScaleAccordingToWorld(Node& objectToScale) {
  if (!isScalingEffectUse) return;
  float s = heightScale(objectToScale.position().y);
  objectToScale.setLocalScale({s, s, s});
}

// ---- release ----

void ItemMover::touchEnded(int finger) {
  refreshSelected();
  if (deliveringTouch_.held() && deliveringTouch_.finger() == finger) {
    deliveringTouch_.end();
    if (Hold* carried = tapCarried(); carried && carried->downOnLift) putDown(carried->id);
    return;
  }
  // Only a touch that holds something has anything to let go: a tap elsewhere (on a button)
  // must not drop an item that a quick next touch picks up within the wait.
  Hold* h = holdOf(finger);
  if (!h || h->releasing) return;
  if (tapToCarryOn() && wasTap(*h)) {
    keepLifted(*h);
    return;
  }
  if (finger != object().world().input().pointerFinger() && h->item)
    if (Interactable* item = h->item->getComponent<Interactable>(); item && offerToTakers(*item)) return;
  h->releasing = true;
  startSequence(*this, x(h->id));
}

bool ItemMover::offerToTakers(Interactable& item) {
  Vec3 at = item.node().position();
  for (const Ref<Component>& t : std::vector<Ref<Component>>(shared().takers)) {
    auto* taker = dynamic_cast<CarryTaker*>(t.get());
    if (!taker || !t->isActiveAndEnabled() || !taker->takesAt(item, at)) continue;
    taker->take(item);
    return true;
  }
  return false;
}

Sequence ItemMover::x(uint64_t holdId) {
  co_await wait(DropTimes::kReleaseWait);
  letGo(holdId);
}

void ItemMover::letGo(uint64_t holdId) {
  Hold* h = holdById(holdId);
  if (!h) return;
  if (SceneObject* held = h->item.get()) {
    Interactable* item = held->getComponent<Interactable>();
    if (shared().selectedItem.get() == held) shared().selectedItem.reset();
    // Taken out of the carried list first: the drop sees the item as no longer held.
    h->item.reset();
    if (liftFactor() != 1) held->node().setLocalScale(held->node().localScale() * (1 / liftFactor()));
    if (item) {
      shared().previousPosition = h->pickedUpAt;
      // From here the item's drop holds pick-ups off until it is at rest; a drop that stops on
      // a set-up fault gives that up again, and the hold ends all the same.
      item->beginSettling();
      bool dropped = false;
      object().world().guarded(item, "InteractedWith", [&] {
        item->EndAction();
        item->InteractedWith();
        dropped = true;
        if (item->ObjectToTurnOnTap) item->ObjectToTurnOnTap->setActive(false);
      });
      if (!dropped) item->settled();
    }
  }
  endHold(holdId);
  refreshSelected();
}

// ---- the holds ----

ItemMover::Hold* ItemMover::holdOf(int finger) {
  if (finger == kNoFinger) return nullptr;
  for (const auto& h : holds_)
    if (h->finger == finger && !h->tapCarried) return h.get();
  return nullptr;
}

ItemMover::Hold* ItemMover::holdById(uint64_t id) {
  for (const auto& h : holds_)
    if (h->id == id) return h.get();
  return nullptr;
}

ItemMover::Hold* ItemMover::holdOfItem(const SceneObject& item) const {
  for (const auto& h : holds_)
    if (h->item.get() == &item) return h.get();
  return nullptr;
}

ItemMover::Hold* ItemMover::tapCarried() {
  for (const auto& h : holds_)
    if (h->tapCarried && h->item) return h.get();
  return nullptr;
}

void ItemMover::endHold(uint64_t id) {
  // The handle is ended before it goes, so that its claim never outlives the hold.
  auto it = std::find_if(holds_.begin(), holds_.end(), [&](const auto& h) { return h->id == id; });
  if (it == holds_.end()) return;
  std::unique_ptr<Hold> gone = std::move(*it);
  holds_.erase(it);
  gone->claim.end();
}

void ItemMover::refreshSelected() {
  Shared& s = shared();
  // A claim ended from outside (the mover disabled): that hold is over.
  std::erase_if(holds_, [&](const auto& h) {
    if (h->claim.held()) return false;
    if (h->item && s.selectedItem == h->item) s.selectedItem.reset();
    return true;
  });
  // The selected item stays until its hold ends (its release wait included); only then does the
  // primary finger's carry, or the one carried by taps, take its place.
  if (s.selectedItem) return;
  const Input& input = object().world().input();
  if (Hold* h = input.pointerHeld() ? holdOf(input.pointerFinger()) : nullptr; h && h->item)
    s.selectedItem = h->item;
  else if (Hold* carried = tapCarried())
    s.selectedItem = carried->item;
}

Vec2 ItemMover::fingerPosition(int finger) const {
  const Input& input = object().world().input();
  if (finger == input.pointerFinger()) return input.pointerPosition();
  for (const Touch& t : input.touches())
    if (t.fingerId == finger) return t.position;
  return input.pointerPosition();
}

}  // namespace playrooms
