#include "items/interactable.h"

#include <utility>

#include "input/sound_manager.h"
#include "items/own_channel.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
const AudioClipRef& pickRandom(const std::vector<AudioClipRef>& clips) {
  return clips[static_cast<size_t>(Random::range(static_cast<int>(clips.size())))];
}
}  // namespace

void Interactable::awake() {
  originalScale = node().localScale();
  originalPosition = node().localPosition();
  object().layer = Layers::index("InteractableObject");
}

void Interactable::start() {
  initParent = Ref<Node>(node().parent());
  initChildOfPAO = ChildOfPAO;
  originalRotation = node().localRotation();
  initAllowToDrag = isAllowToDrag;
  if (setMySpriteOnReset) {
    if (auto* own = object().getComponent<SpriteView>()) initSprite = own->sprite;
  }
  initSortingOrder = GetLowesetSortingOrder();
  if (isLoopType) myAudioSource = addLoopChannel(object(), ClipVolume);
  if (isAlreadyOnGround) ChangeMySortingOrderAccordingToWorld();
}

void Interactable::PlayARandomPlaceOrItemSound(const std::vector<AudioClipRef>& PODSounds, bool isLoop,
                                               const Ref<AudioChannel>& mySource) {
  if (!PODSounds.empty()) {
    const AudioClipRef& clip = pickRandom(PODSounds);
    if (isLoop) {
      mySource->clip = clip;
      mySource->play();
    } else {
      SoundManager::in(object().world()).PlayEffect(clip);
    }
    return;
  }
  if (arrayOfObjectPlacedSounds.empty()) return;
  if (isLoopType) {
    PlayLoopSound();
    return;
  }
  SoundManager::in(object().world()).PlayEffect(pickRandom(arrayOfObjectPlacedSounds));
}

void Interactable::PlayLoopSound() {
  if (!myAudioSource || arrayOfObjectPlacedSounds.empty()) return;
  myAudioSource->clip = pickRandom(arrayOfObjectPlacedSounds);
  myAudioSource->play();
}

void Interactable::StopLoopSound() { stopAndClear(myAudioSource); }

void Interactable::ResetMe() {
  if (deleteOnReset) {
    object().world().destroy(object());
    settled();
    return;
  }
  // Its own placed loop (a guitar's tune) belongs to the spot it rested on: sent home it goes
  // quiet, and a placement at home starts it again.
  StopLoopSound();
  // Decided before anything moves. An item that started on an area but at the root has no
  // parent to be placed anew in; it is simply put back.
  bool placeAnew = initChildOfPAO && initParent && initParent->childCount() > 0;

  node().setParent(initParent.get());
  node().setLocalScale(originalScale);
  node().setLocalPosition(originalPosition);
  node().setRotation(originalRotation);

  // Nested items first, depth first in hierarchy order. A second item behaviour on this very
  // object is not nested: resetting it would reset this one again, without end.
  for (Interactable* nested : object().getComponentsInChildren<Interactable>(false))
    if (&nested->object() != &object()) nested->ResetMe();

  isAllowToDrag = initAllowToDrag;
  ChildOfPAO = initChildOfPAO;

  if (setMySpriteOnReset) {
    SpriteView* own = object().getComponent<SpriteView>();
    if (!own) throw SetupError("setMySpriteOnReset needs a SpriteView on the item");
    own->sprite = initSprite;
    SpriteView* fill = node().child(0).object().getComponent<SpriteView>();
    if (!fill) throw SetupError("setMySpriteOnReset needs a SpriteView on the item's first child");
    fill->size = {0.29f, 0};
    rewindOwnAnimation("setMySpriteOnReset");
  }
  if (setMyAnimator) {
    rewindOwnAnimation("setMyAnimator");
    if (auto* own = object().getComponent<SpriteView>()) own->sprite = initSprite;
  }

  if (Collider* own = ownCollider()) own->setEnabled(true);
  // What the kinds of item add to a reset (a cup forgets it was filled, clothes refit their box).
  onReset();

  if (placeAnew) {
    node().setParent(nullptr);
    ChildOfPAO = false;
    isAllowToDrag = true;
    // The placement comes to rest by itself; if it finds no room, it ends at home (putBackHome)
    // instead of resetting again.
    bool wasResetting = std::exchange(resetting_, true);
    struct Restore {
      bool& flag;
      bool value;
      ~Restore() { flag = value; }
    } restore{resetting_, wasResetting};
    InteractedWith();
    return;
  }
  if (!isAlreadyOnGround) ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  else ChangeMySortingOrderAccordingToWorld();
  settled();
}

void Interactable::putBackHome() {
  node().setParent(initParent.get());
  node().setLocalScale(originalScale);
  node().setLocalPosition(originalPosition);
  node().setRotation(originalRotation);
  ChildOfPAO = initChildOfPAO;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
}

void Interactable::beginSettling() {
  if (settling_.held()) return;
  settling_.take(*this, kNoFinger, ClaimHolds::pickUps, "settle", [this] {
    // The room is being left: the moves of the drop jump to their ends, so the item lands where
    // it was going (or goes home) in its own room. A move that cannot end (paused by an area's
    // clip) leaves it where it is, at rest.
    tweens().finish(node());
    settled();
  });
}

void Interactable::settled() { settling_.end(); }

void Interactable::rewindOwnAnimation(const char* setting) {
  AnimPlayer* player = object().getComponent<AnimPlayer>();
  if (!player) throw SetupError(std::string(setting) + " needs an AnimPlayer");
  player->rebind();
  player->setEnabled(false);
  // A cup's drink marker forgets the drink with its clip. Found by name: the marker belongs to
  // the held-item behaviours, built on items.
  for (const auto& c : object().components())
    if (!c->isDestroyed() && c->typeName() == "AniamtorStop") callOperation(*c, "setdrinkon");
}

Physics& Interactable::physics() const { return object().world().system<Physics>(); }

TweenRunner& Interactable::tweens() const { return object().world().system<TweenRunner>(); }

void Interactable::settleOnWholeArea(const Node& area, bool fromRay, float seconds) {
  if (!fromRay) return settled();
  Vec3 p = node().position();
  tweens().move(node(), {p.x, area.position().y, 0}, seconds).owner(this).onComplete([this] { settled(); });
}

void Interactable::rearmOwnAreas() {
  for (PlacingObjectData* area : object().getComponentsInChildren<PlacingObjectData>(false))
    if (area->myCollider2D) area->myCollider2D->setEnabled(true);
}

Collider* Interactable::ownCollider() const { return object().getComponent<Collider>(); }

void Interactable::playOwnAnimation(const std::string& state) {
  AnimPlayer* player = object().getComponent<AnimPlayer>();
  if (!player) throw SetupError("the item has no AnimPlayer to play \"" + state + "\"");
  player->play(state);
}

}  // namespace playrooms
