// Drop of a garment: first a character to dress, then an accepting area, then the floor it
// touches or the floor below; with nothing at all it goes back where the scene began.
#include "characters/cloth_attacher_objects.h"

#include "characters/character_manager.h"
#include "items/placing_object_data.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
constexpr float kGroundRadius = 0.1f;
constexpr float kFarthestGround = 100;
const Vec2 kDown{0, -3};
constexpr float kPointMoveSeconds = 0.25f;
constexpr float kFallSeconds = 0.5f;
constexpr float kGrowBackSeconds = 1.0f;

bool isGround(const Collider& c) { return c.object().tag == "Ground"; }

bool validIndex(int i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }
}  // namespace

void ClothAttacherObjects::start() {
  Interactable::start();
  mySpriteView = Ref<SpriteView>(object().getComponent<SpriteView>());
}

void ClothAttacherObjects::showPicture(const std::vector<Sprite>& pictures, const char* what) {
  mySpriteView->sprite = checkedAt(pictures, currentIndexHolding, what);
  if (auto* box = object().getComponent<BoxCollider>()) box->fitToSprite();
}

void ClothAttacherObjects::fold() { showPicture(arrayOfFoldedTextures, "arrayOfFoldedTextures"); }

void ClothAttacherObjects::onPickedUp() { showPicture(arrayofUnFoldedTexture, "arrayofUnFoldedTexture"); }

void ClothAttacherObjects::onReset() {
  // Sent home after a pick-up it would still show the unfolded picture, hanging over whatever lies
  // below its shelf: at home on a shelf or in a basket it lies folded, as the scene began.
  if (homeIsFolded()) fold();
  else if (auto* box = object().getComponent<BoxCollider>()) box->fitToSprite();
}

bool ClothAttacherObjects::homeIsFolded() const {
  const Node* point = initParent.get();
  if (!point) return false;
  for (const Node* n : {point, static_cast<const Node*>(point->parent())}) {
    const Collider* c = n ? n->object().getComponent<Collider>() : nullptr;
    if (c && isFoldedArea(*c)) return true;
  }
  return false;
}

void ClothAttacherObjects::hideFirstChild() {
  if (node().childCount() > 0) node().child(0).object().setActive(false);
}

bool ClothAttacherObjects::isFoldedArea(const Collider& area) const {
  for (const Ref<Collider>& c : myFoldedArea)
    if (c.get() == &area) return true;
  return false;
}

bool ClothAttacherObjects::dress(CharacterManager& character) {
  if (!character.willChangeDress || character.isInCharacterBar) return false;
  const std::string& kind = object().tag;
  bool isDress = kind == "Dress";
  bool isShoes = kind == "Shoes";
  if (isDress || isShoes) {
    int& worn = isDress ? character.currentDressNumber : character.currentShoesNumber;
    size_t garments = isDress ? character.arrayOfDress.size() : character.arrayOfShoes.size();
    // A character wearing none of this kind (or a number this item has no picture for) does not
    // take it: the item lands as any prop would.
    if (!validIndex(worn, arrayOfFoldedTextures.size()) || !validIndex(currentIndexHolding, garments)) return false;
    Log::info("Changing Clothes");
    std::swap(currentIndexHolding, worn);
    if (isDress) character.ChangeMyDressTo(worn);
    else character.ChangeMyShoesTo(worn);
  } else {
    Log::info("Changing Clothes");
  }
  // The child hears the change at once: the item's own landing sound.
  PlayARandomPlaceOrItemSound({}, false, {});
  fold();
  hideFirstChild();
  DetectNearestGround(false);
  return true;
}

bool ClothAttacherObjects::tryClothArea(Collider& found, bool fromRay) {
  PlacingObjectData& area = *found.object().getComponent<PlacingObjectData>();
  for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
    if (arrayOfAreasToCollideWith[i].get() != &found) continue;
    bool folded = isFoldedArea(found);
    if (!fromRay) Log::info("Object is dragged inside an area");
    else Log::info("We raycasted and get an area with points or nor..");
    if (area.arrayOfPoints.empty()) {
      node().setParent(&area.node());
      node().setLocalScale(originalScale);
      if (folded) fold();
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
      ChildOfPAO = true;
      unlockOnWholeArea(found.node(), fromRay, kFallSeconds);
      return true;
    }
    int k = FindNearestAvailableChildPointInArea(static_cast<int>(i));
    if (k == -1) continue;
    Ref<Node> point = checkedAt(area.arrayOfPoints, k, "arrayOfPoints");
    if (!fromRay) PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
    node().setParent(point.get());
    node().setLocalScale(originalScale);
    if (folded) fold();
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
    tweens().move(node(), point->position(), kPointMoveSeconds).owner(this).onComplete([this] {
      ChildOfPAO = true;
      setPickUpLock(false);
    });
    if (!fromRay && area.isTouchedObjectReset) {
      // Vanishes into the area and grows back where the scene began, under its first parent.
      tweens().scale(node(), {0, 0, 0}, kPointMoveSeconds).owner(this).onComplete([this] {
        node().setParent(initParent.get());
        node().setLocalPosition(originalPosition);
        ChildOfPAO = initChildOfPAO;
        tweens().scale(node(), originalScale, kGrowBackSeconds).owner(this);
      });
    }
    if (!area.clipToPlay.empty()) {
      if (area.UseAnimattorOfParent) {
        area.MyParent->play(area.clipToPlay);
        area.ForOnceTimeCalling = false;
      } else {
        playOwnAnimation(area.clipToPlay);
      }
    }
    return true;
  }
  return false;
}

void ClothAttacherObjects::InteractedWith() {
  Vec3 p = node().position();
  float r = 0.25f * mySpriteView->worldBounds().size().x;
  for (Collider* c : physics().overlapCircleAll({p.x, p.y}, r)) {
    if (c->object().tag == targetObjectTag) {
      if (auto* character = c->object().getComponent<CharacterManager>())
        if (dress(*character)) return;
      continue;
    }
    if (c->object().getComponent<PlacingObjectData>()) {
      if (tryClothArea(*c, false)) return;
      continue;
    }
    if (isGround(*c)) {
      Log::info("Ground Detected");
      fold();
      hideFirstChild();
      ChangeMySortingOrderAccordingToWorld();
      setPickUpLock(false);
      return;
    }
  }

  std::vector<RayHit> hits = physics().rayCastAll({p.x, p.y}, kDown);
  Log::info("Raycast " + std::to_string(hits.size()));
  for (const RayHit& hit : hits) Log::info("Overlap " + hit.collider->object().path());
  for (const RayHit& hit : hits) {
    Collider* c = hit.collider;
    if (c->object().getComponent<PlacingObjectData>()) {
      if (tryClothArea(*c, true)) return;
    } else if (isGround(*c)) {
      DetectNearestGround(false);
      return;
    }
  }
  ResetMe();
}

void ClothAttacherObjects::DetectNearestGround(bool onGround) {
  Vec3 p = node().position();
  if (onGround) {
    for (Collider* c : physics().overlapCircleAll({p.x, p.y}, kGroundRadius)) {
      if (!isGround(*c)) continue;
      fold();
      ChangeMySortingOrderAccordingToWorld();
      setPickUpLock(false);
      return;
    }
    DetectNearestGround(false);
    return;
  }
  Ref<Node> nearest;
  float best = kFarthestGround;
  for (const RayHit& hit : physics().rayCastAll({p.x, p.y}, kDown)) {
    if (!isGround(*hit.collider)) continue;
    float d = Vec3::distance(p, hit.collider->node().position());
    if (d < best) {
      best = d;
      nearest = Ref<Node>(&hit.collider->node());
    }
  }
  if (!nearest) {
    ResetMe();
    return;
  }
  fold();
  tweens().moveY(node(), nearest->position().y, kFallSeconds).owner(this).onComplete([this] {
    ChangeMySortingOrderAccordingToWorld();
    setPickUpLock(false);
  });
}

void ClothAttacherObjects::GoToGround() {
  Log::info("ground");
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
  if (!nearest) throw SetupError("the scene has no object tagged \"Ground\" to drop onto");
  fold();
  hideFirstChild();
  tweens().moveY(node(), nearest->node().position().y, kFallSeconds).owner(this).onComplete([this] {
    ChangeMySortingOrderAccordingToWorld();
  });
}

}  // namespace playrooms
