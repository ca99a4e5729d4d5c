// Drop of a garment: first a character to dress, then an accepting area, then the floor it
// touches or the floor below; with nothing at all it goes back where the scene began. The one
// drop search finds the place; these are the garment's hooks.
#include "characters/cloth_attacher_objects.h"

#include "characters/character_manager.h"
#include "items/drop_timings.h"
#include "items/placing_object_data.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"

namespace playrooms {

namespace {
// How close the floor must lie to the garment's position for DetectNearestGround(true) to count it
// as touched. The drop search uses its own radius, taken from the picture's width.
constexpr float kGroundRadius = 0.1f;
// Share of the picture's world width that the drop search reaches: a garment 2 units wide searches
// within 0.5.
constexpr float kSearchRadiusPerWidth = 0.25f;

// A negative number such as -1 fails the first test, and an empty list has no valid index, since 0
// < 0 is false.
bool validIndex(int i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }
}  // namespace

void ClothAttacherObjects::start() {
  Interactable::start();
  mySpriteView = Ref<SpriteView>(object().getComponent<SpriteView>());
}

// The same number indexes the folded and the unfolded list, so entry i of both must show the same
// garment. The box is refitted because the two pictures may differ in size; an item without a
// BoxCollider only changes its picture.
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
  // Home may be the area itself or one of its points, so the point and its direct parent are both
  // tried; a folded area higher up is not found. A point without a parent gives a null entry,
  // which the test on n skips.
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
  // Matches the very collider listed, not its tag or its object, so a second collider on the same
  // object does not count unless it is listed too.
  for (const Ref<Collider>& c : myFoldedArea)
    if (c.get() == &area) return true;
  return false;
}

bool ClothAttacherObjects::fits(const CharacterManager& character) const {
  if (!character.willChangeDress || character.isInCharacterBar) return false;
  const std::string& kind = object().tag;
  // Garments with any other tag have no numbers to swap, so the character's state alone decides.
  if (kind != "Dress" && kind != "Shoes") return true;
  bool isDress = kind == "Dress";
  // Both numbers are checked because the swap exchanges them: the worn one will pick this item's
  // picture, the held one the character's garment. With 3 folded pictures and 3 dresses, holding 2
  // against a worn 0 passes, while a worn -1 is refused.
  int worn = isDress ? character.currentDressNumber : character.currentShoesNumber;
  size_t garments = isDress ? character.arrayOfDress.size() : character.arrayOfShoes.size();
  // A character wearing none of this kind (or a number this item has no picture for) does not
  // take it: the item lands as any prop would.
  return validIndex(worn, arrayOfFoldedTextures.size()) && validIndex(currentIndexHolding, garments);
}

void ClothAttacherObjects::dress(CharacterManager& character) {
  Log::debug("Clothes " + object().path() + ": " + character.object().path() + " puts them on");
  const std::string& kind = object().tag;
  if (kind == "Dress" || kind == "Shoes") {
    bool isDress = kind == "Dress";
    // A reference, so the swap writes straight into the character's own field.
    int& worn = isDress ? character.currentDressNumber : character.currentShoesNumber;
    // From here on `worn` is the garment the item brought. Holding 2 against a worn 0, the item
    // now holds 0 and the character is changed to dress 2.
    std::swap(currentIndexHolding, worn);
    if (isDress) character.ChangeMyDressTo(worn);
    else character.ChangeMyShoesTo(worn);
  }
  // The child hears the change at once: the item's own landing sound.
  PlayARandomPlaceOrItemSound({}, false, {});
  // Must come after the swap, as the picture is chosen by currentIndexHolding: the item now shows
  // what the character took off.
  fold();
  hideFirstChild();
  DetectNearestGround(false);
}

DropRules ClothAttacherObjects::dropRules() {
  DropRules rules;
  rules.radius = kSearchRadiusPerWidth * mySpriteView->worldBounds().size().x;
  rules.onlySwitchedOnAreas = false;
  rules.groundAround = GroundRule::First;
  rules.groundBelow = GroundRule::First;
  rules.target = [this](Collider& c) {
    if (c.object().tag != targetObjectTag) return TargetAnswer::NotATarget;
    auto* character = c.object().getComponent<CharacterManager>();
    // A tagged object with no CharacterManager is refused as well, which is why takenBy can use
    // the manager without testing it.
    return character && fits(*character) ? TargetAnswer::Takes : TargetAnswer::Refuses;
  };
  return rules;
}

void ClothAttacherObjects::takenBy(const DropPlan& plan) {
  dress(*plan.collider->object().getComponent<CharacterManager>());
}

void ClothAttacherObjects::enterArea(const DropPlan& plan, Node& parent) {
  Log::debug("Clothes " + object().path() + (plan.fromRay ? ": " + plan.area->object().path() + " found below" : ": let go over " + plan.area->object().path()));
  node().setParent(&parent);
  // Local scale is relative to the parent, so it is written once the new parent is set.
  node().setLocalScale(originalScale);
  // Over an area that is not listed the garment keeps the picture it was carried with.
  if (isFoldedArea(*plan.collider)) fold();
  ChangeMySortingOrderAccordingToPlace(plan.area->getSortingOrderToPlace(), "Default");
}

void ClothAttacherObjects::placeOnWholeArea(const DropPlan& plan) {
  enterArea(plan, plan.area->node());
  ChildOfPAO = true;
  settleOnWholeArea(plan.collider->node(), plan.fromRay, DropTimes::kLowerOntoArea);
}

void ClothAttacherObjects::placeOnPoint(const DropPlan& plan) {
  PlacingObjectData& area = *plan.area;
  Ref<Node> point = checkedAt(area.arrayOfPoints, plan.point, "arrayOfPoints");
  // Heard only when let go right over the area, not when the area was found below.
  if (!plan.fromRay) PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  enterArea(plan, *point);
  // ChildOfPAO and settled() wait for the end of the glide, whereas placeOnWholeArea sets the flag
  // before it settles the item.
  tweens().move(node(), point->position(), DropTimes::kOntoPoint).owner(this).onComplete([this] {
    ChildOfPAO = true;
    settled();
  });
  if (!plan.fromRay && area.isTouchedObjectReset) {
    // Vanishes into the area and grows back where the scene began, under its first parent.
    tweens().scale(node(), {0, 0, 0}, DropTimes::kVanish).owner(this).onComplete([this] {
      // Parent first: originalPosition is local to the first parent and would mean another place
      // under the area's point.
      node().setParent(initParent.get());
      node().setLocalPosition(originalPosition);
      ChildOfPAO = initChildOfPAO;
      tweens().scale(node(), originalScale, DropTimes::kGrowBack).owner(this);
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
}

void ClothAttacherObjects::landOnGround(const DropPlan&) {
  Log::debug("Clothes " + object().path() + ": dropped on the floor, folded");
  fold();
  hideFirstChild();
  ChangeMySortingOrderAccordingToWorld();
  settled();
}

void ClothAttacherObjects::fallToGround(const DropPlan&) { DetectNearestGround(false); }

void ClothAttacherObjects::DetectNearestGround(bool onGround) {
  Vec3 p = node().position();
  if (onGround) {
    // Floor within reach: the garment rests where it is, with no fall.
    if (groundAround(physics(), p, kGroundRadius)) {
      fold();
      ChangeMySortingOrderAccordingToWorld();
      settled();
      return;
    }
    // Goes one call deep at most, since false skips this branch.
    DetectNearestGround(false);
    return;
  }
  Collider* ground = nearestGroundBelow(physics(), p);
  if (!ground) {
    goHome();
    return;
  }
  fold();
  // Only the height changes: let go at x 3, y 5 over ground whose node is at y 1, it ends at x 3,
  // y 1. Sorting order and settled() wait for the landing.
  tweens().moveY(node(), ground->node().position().y, DropTimes::kFallToGround).owner(this).onComplete([this] {
    ChangeMySortingOrderAccordingToWorld();
    settled();
  });
}

void ClothAttacherObjects::GoToGround() {
  Log::debug("Clothes " + object().path() + ": falls to the floor");
  // Asks the world for a ground object, where DetectNearestGround asks physics for a collider
  // below.
  SceneObject* ground = nearestGroundObject(object().world(), node().position());
  if (!ground) {
    Log::error("ClothAttacherObjects " + object().path() + ": the room has no object tagged \"Ground\" to fall to");
    goHome();
    return;
  }
  fold();
  hideFirstChild();
  tweens().moveY(node(), ground->node().position().y, DropTimes::kFallToGround).owner(this).onComplete([this] {
    ChangeMySortingOrderAccordingToWorld();
    settled();
  });
}

}  // namespace playrooms
