// Drop of a hanger dress. The one drop search finds the place; these are the dress's hooks.
// Every way it comes to rest lets the next pick-up start.
#include "characters/cloth_attacher_objects2.h"

#include "characters/character_manager.h"
#include "items/drop_timings.h"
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
// Share of the picture's world width used as the drop search's radius: a dress 4 units wide
// searches within 1.
constexpr float kSearchRadiusPerWidth = 0.25f;
}  // namespace

void ClothAttacherObjects2::start() {
  Interactable::start();
  mySpriteView = Ref<SpriteView>(object().getComponent<SpriteView>());
}

// The held number indexes both picture lists, so their entries must line up. The box follows the
// new picture's size when there is one.
void ClothAttacherObjects2::showPicture(const std::vector<Sprite>& pictures, const char* what) {
  mySpriteView->sprite = checkedAt(pictures, currentIndexHolding, what);
  if (auto* box = object().getComponent<BoxCollider>()) box->fitToSprite();
}

// The folded picture comes back only in takenBy; landing on an area or on the floor leaves the
// dress as it looks.
void ClothAttacherObjects2::open() {
  Log::debug("Hanger dress " + object().path() + ": unfolded");
  showPicture(arrayOfunFoldedTextures, "arrayOfunFoldedTextures");
}

void ClothAttacherObjects2::ResetMe() {
  // The parent goes first because the scale and position that follow are local to it. Nothing is
  // animated, so settled() can be called at once; goHome() ends here too.
  node().setParent(initParent.get());
  node().setLocalScale(originalScale);
  node().setLocalPosition(originalPosition);
  node().setRotation(originalRotation);
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  settled();
}

bool ClothAttacherObjects2::fits(const CharacterManager& character) const {
  // Each number must be valid on the side it moves to. With 3 folded pictures, a character wearing
  // dress 3 is refused, since 3 < 3 is false; one wearing dress 2 passes this half.
  return character.currentDressNumber >= 0 &&
         static_cast<size_t>(character.currentDressNumber) < arrayOfFoldedTextures.size() && currentIndexHolding >= 0 &&
         static_cast<size_t>(currentIndexHolding) < character.arrayOfDress.size();
}

DropRules ClothAttacherObjects2::dropRules() {
  DropRules rules;
  rules.radius = kSearchRadiusPerWidth * mySpriteView->worldBounds().size().x;
  rules.onlySwitchedOnAreas = false;
  rules.groundAround = GroundRule::First;
  rules.groundBelow = GroundRule::First;
  rules.target = [this](Collider& c) {
    if (c.object().tag != targetObjectTag) return TargetAnswer::NotATarget;
    // A character wearing no dress (or one this item has no picture for) takes none: the item
    // goes on as if it were not there.
    auto* character = c.object().getComponent<CharacterManager>();
    // A tagged object without a CharacterManager still answers Takes; takenBy then sends the dress
    // home.
    return character && !fits(*character) ? TargetAnswer::Refuses : TargetAnswer::Takes;
  };
  return rules;
}

void ClothAttacherObjects2::takenBy(const DropPlan& plan) {
  auto* character = plan.collider->object().getComponent<CharacterManager>();
  Node* leftHand = character ? character->arrayOfHands[0].get() : nullptr;
  // Tested before anything is swapped, so a dress sent home still holds its own number and the
  // character keeps what it wears.
  if (!character || !leftHand || !leftHand->object().activeSelf()) {
    ResetMe();
    return;
  }
  // Holding 2 against a worn 0, the character is changed to dress 2 and the item then shows folded
  // picture 0. The two calls below read the swapped numbers, so they must stay after this line.
  std::swap(currentIndexHolding, character->currentDressNumber);
  character->ChangeMyDressTo(character->currentDressNumber);
  showPicture(arrayOfFoldedTextures, "arrayOfFoldedTextures");
  PlayARandomPlaceOrItemSound({}, false, {});  // the change is heard at once
  GoToGround();
}

void ClothAttacherObjects2::enterArea(const DropPlan& plan, Node& parent) {
  Log::debug("Hanger dress " + object().path() + (plan.fromRay ? ": " + plan.area->object().path() + " found below" : ": let go over " + plan.area->object().path()));
  node().setParent(&parent);
  // Local to the new parent, so it has to follow setParent.
  node().setLocalScale(originalScale);
  ChangeMySortingOrderAccordingToPlace(plan.area->getSortingOrderToPlace(), "Default");
}

void ClothAttacherObjects2::placeOnWholeArea(const DropPlan& plan) {
  enterArea(plan, plan.area->node());
  settleOnWholeArea(plan.collider->node(), plan.fromRay, DropTimes::kLowerOntoArea);
}

void ClothAttacherObjects2::placeOnPoint(const DropPlan& plan) {
  PlacingObjectData& area = *plan.area;
  Ref<Node> point = checkedAt(area.arrayOfPoints, plan.point, "arrayOfPoints");
  // The callback runs after the glide, when the area may be gone: it holds this Ref and tests it,
  // rather than using `area` itself.
  Ref<PlacingObjectData> areaRef(&area);
  if (!plan.fromRay) PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  enterArea(plan, *point);
  tweens().move(node(), point->position(), DropTimes::kOntoPoint).owner(this).onComplete([this, areaRef, point] {
    // Settled before the event, so whatever the event sets off finds the dress already at rest.
    settled();
    if (PlacingObjectData* a = areaRef.get()) a->PlayObjectPlacedEvent(*point);
  });
  if (!plan.fromRay && area.isTouchedObjectReset) {
    // Vanishes into the area and grows back where the scene began, as it was there.
    tweens().scale(node(), {0, 0, 0}, DropTimes::kVanish).owner(this).onComplete([this] {
      node().setParent(initParent.get());
      // Local to the first parent, hence after setParent. The dress is at scale zero here, so the
      // jump home is not seen.
      node().setLocalPosition(originalPosition);
      ChildOfPAO = initChildOfPAO;
      tweens().scale(node(), originalScale, DropTimes::kGrowBack).owner(this);
    });
  }
  if (!area.clipToPlay.empty()) {
    // Found below, the clip plays on the dress itself; let go right over the area, it plays on the
    // root of the tree. enterArea has already reparented the dress, so that is the root above the
    // area's point.
    SceneObject& holder = plan.fromRay ? object() : node().root().object();
    AnimPlayer* player = holder.getComponent<AnimPlayer>();
    if (!player) throw SetupError(holder.path() + " has no AnimPlayer to play \"" + area.clipToPlay + "\"");
    player->play(area.clipToPlay);
  }
}

// The dress stays at the height where it was let go; only GoToGround moves it down.
void ClothAttacherObjects2::landOnGround(const DropPlan&) {
  ChangeMySortingOrderAccordingToWorld();
  settled();
}

void ClothAttacherObjects2::GoToGround() {
  SceneObject* ground = nearestGroundObject(object().world(), node().position());
  if (!ground) {
    // Nowhere to fall: back where the scene began, and the next pick-up may start.
    Log::error("ClothAttacherObjects2 " + object().path() + ": the room has no object tagged \"Ground\" to fall to");
    goHome();
    return;
  }
  // Only the height is animated, so the dress keeps its x. The next pick-up has to wait for
  // settled() at the landing.
  tweens().moveY(node(), ground->node().position().y, DropTimes::kFallToGround).owner(this).onComplete([this] {
    ChangeMySortingOrderAccordingToWorld();
    settled();
  });
}

}  // namespace playrooms
