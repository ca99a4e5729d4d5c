// Drop of a hanger dress. Every way it comes to rest lets the next pick-up start.
#include "characters/cloth_attacher_objects2.h"

#include "characters/character_manager.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
const Vec2 kDown{0, -3};
constexpr float kPointMoveSeconds = 0.25f;
constexpr float kFallSeconds = 0.5f;
constexpr float kGrowBackSeconds = 1.0f;

bool isGround(const Collider& c) { return c.object().tag == "Ground"; }
}  // namespace

void ClothAttacherObjects2::start() {
  Interactable::start();
  mySpriteView = Ref<SpriteView>(object().getComponent<SpriteView>());
}

// The index picks from whichever list is passed in, so the folded and unfolded lists have to
// follow the same numbering. The box is refitted once the new sprite is in place.
void ClothAttacherObjects2::showPicture(const std::vector<Sprite>& pictures, const char* what) {
  mySpriteView->sprite = checkedAt(pictures, currentIndexHolding, what);
  if (auto* box = object().getComponent<BoxCollider>()) box->fitToSprite();
}

// Changes only the picture and the box; the dress stays under its parent and keeps its number.
void ClothAttacherObjects2::open() {
  Log::info("Invoke1");
  showPicture(arrayOfunFoldedTextures, "arrayOfunFoldedTextures");
}

// Puts the dress back at once, without a tween. The parent goes first, because the local scale and
// position set next are relative to it.
void ClothAttacherObjects2::ResetMe() {
  node().setParent(initParent.get());
  node().setLocalScale(originalScale);
  node().setLocalPosition(originalPosition);
  node().setRotation(originalRotation);
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  setPickUpLock(false);
}

// Places the dress in the area that owns this collider, which must have a PlacingObjectData. A
// false result leaves the dress untouched, so InteractedWith can try its next hit.
bool ClothAttacherObjects2::tryArea2(Collider& found, bool fromRay) {
  PlacingObjectData& area = *found.object().getComponent<PlacingObjectData>();
  for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
    if (arrayOfAreasToCollideWith[i].get() != &found) continue;
    Log::info(fromRay ? "We raycasted and get an area with points or nor.." : "Object is dragged inside an area");
    // Without points the whole area is the place: the dress becomes the area's child, and neither
    // the placing sound nor the placed event is triggered here.
    if (area.arrayOfPoints.empty()) {
      node().setParent(&area.node());
      node().setLocalScale(originalScale);
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
      unlockOnWholeArea(found.node(), fromRay, kFallSeconds);
      return true;
    }
    int k = FindNearestAvailableChildPointInArea(static_cast<int>(i));
    // No free point for this entry; the loop goes on in case the same collider is listed again.
    if (k == -1) continue;
    Ref<Node> point = checkedAt(area.arrayOfPoints, k, "arrayOfPoints");
    Ref<PlacingObjectData> areaRef(&area);
    if (!fromRay) PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
    node().setParent(point.get());
    node().setLocalScale(originalScale);
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
    // The area is told when the dress arrives, not when it is let go. The tween outlives this
    // call, so the area is held as a Ref and looked up again at the end; if it is gone by then,
    // the event is skipped but the lock is still released.
    tweens().move(node(), point->position(), kPointMoveSeconds).owner(this).onComplete([this, areaRef, point] {
      setPickUpLock(false);
      if (PlacingObjectData* a = areaRef.get()) a->PlayObjectPlacedEvent(*point);
    });
    // Only for a direct drop: the dress shrinks to nothing during the move, changes parent while
    // it cannot be seen, then grows for 1 s at its first place.
    if (!fromRay && area.isTouchedObjectReset) {
      tweens().scale(node(), {0, 0, 0}, kPointMoveSeconds).owner(this).onComplete([this] {
        node().setParent(initParent.get());
        node().setLocalPosition(originalPosition);
        tweens().scale(node(), originalScale, kGrowBackSeconds).owner(this);
      });
    }
    if (!area.clipToPlay.empty()) {
      // A dress found by the ray plays the clip itself. After a direct drop it already hangs under
      // the point, so root() gives the top of the area's tree, and the AnimPlayer has to sit
      // there.
      SceneObject& holder = fromRay ? object() : node().root().object();
      AnimPlayer* player = holder.getComponent<AnimPlayer>();
      if (!player) throw SetupError(holder.path() + " has no AnimPlayer to play \"" + area.clipToPlay + "\"");
      player->play(area.clipToPlay);
    }
    return true;
  }
  return false;
}

// Tries the colliders around the dress first, then those below it, and resets it when none settles
// the drop. The order physics returns decides between a character, an area and a floor that all
// overlap.
void ClothAttacherObjects2::InteractedWith() {
  Vec3 p = node().position();
  // A dress 1.6 units wide searches 0.4 units around its position.
  float r = 0.25f * mySpriteView->worldBounds().size().x;
  for (Collider* c : physics().overlapCircleAll({p.x, p.y}, r)) {
    if (c->object().tag == targetObjectTag) {
      auto* character = c->object().getComponent<CharacterManager>();
      // A character wearing no dress (or one this item has no picture for) takes none: the
      // item goes on as if it were not there.
      if (character && (character->currentDressNumber < 0 ||
                        static_cast<size_t>(character->currentDressNumber) >= arrayOfFoldedTextures.size() ||
                        currentIndexHolding < 0 ||
                        static_cast<size_t>(currentIndexHolding) >= character->arrayOfDress.size()))
        continue;
      // The character needs at least one entry in arrayOfHands, since the first is read without a
      // size check. The entry itself may be empty, which counts as a hidden hand.
      Node* leftHand = character ? character->arrayOfHands[0].get() : nullptr;
      if (character && leftHand && leftHand->object().activeSelf()) {
        // With the item holding 3 and the character wearing 1, the character's number becomes 3
        // and is passed on below, while the item becomes 1 and shows folded picture 1.
        std::swap(currentIndexHolding, character->currentDressNumber);
        character->ChangeMyDressTo(character->currentDressNumber);
        showPicture(arrayOfFoldedTextures, "arrayOfFoldedTextures");
        PlayARandomPlaceOrItemSound({}, false, {});  // the change is heard at once
        GoToGround();
      } else {
        // A hidden hand, or a tagged object without a CharacterManager, sends the dress back at
        // once; no further collider is tried.
        ResetMe();
      }
      return;
    }
    if (c->object().getComponent<PlacingObjectData>()) {
      if (tryArea2(*c, false)) return;
      continue;
    }
    // Resting on a floor changes neither height nor picture, only the sorting order and the lock.
    if (isGround(*c)) {
      ChangeMySortingOrderAccordingToWorld();
      setPickUpLock(false);
      return;
    }
  }
  for (const RayHit& hit : physics().rayCastAll({p.x, p.y}, kDown)) {
    Collider* c = hit.collider;
    if (c->object().getComponent<PlacingObjectData>()) {
      // An area below that refuses the dress does not stop the search; later hits on the ray still
      // count.
      if (tryArea2(*c, true)) return;
    } else if (isGround(*c)) {
      GoToGround();
      return;
    }
  }
  ResetMe();
}

// Chooses among all objects tagged Ground by distance to their nodes, wherever they lie, so the
// floor fallen to need not be the one the ray met.
void ClothAttacherObjects2::GoToGround() {
  Vec3 p = node().position();
  SceneObject* nearest = nullptr;
  float best = 0;
  for (SceneObject* g : object().world().findAllWithTag("Ground")) {
    float d = Vec3::distance(p, g->node().position());
    if (!nearest || d < best) {
      best = d;
      nearest = g;
    }
  }
  if (!nearest) {
    // Nowhere to fall: back where the scene began, and the next pick-up may start.
    Log::error("ClothAttacherObjects2 " + object().path() + ": the scene has no object tagged \"Ground\"");
    ResetMe();
    return;
  }
  // The dress falls straight to the height of the floor's node and stays locked for the 0.5 s this
  // takes.
  tweens().moveY(node(), nearest->node().position().y, kFallSeconds).owner(this).onComplete([this] {
    ChangeMySortingOrderAccordingToWorld();
    setPickUpLock(false);
  });
}

}  // namespace playrooms
