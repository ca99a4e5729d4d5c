/*
 * Describes the item behaviours to the type registry (field names, help text, limits and a check
 * for each) and publishes some item mover values as named statics. registerItemTypes is the way
 * in; it hands the shared Interactable list to addInteractableFields, which is visible outside so
 * that other item kinds can take the same fields and the same check. The check functions only read
 * the scene and append CheckProblem entries, each naming the field concerned or leaving the name
 * empty when the object as a whole is meant. They share small helpers that find the scene's mover,
 * decide whether an item starts on an area and work out the scale it would be carried at. The
 * names passed to the checks and to the builders are plain strings, so a renamed field has to be
 * changed in both places.
 */
#include "items/items_types.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "input/main_script.h"
#include "items/floor_boxes.h"
#include "items/interactable.h"
#include "items/interactable_event_handler.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "items/placing_object_data_event_handler.h"
#include "platform/anim/anim_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/statics.h"
#include "platform/core/type_registry.h"

namespace playrooms {

namespace {

// An empty reference becomes JSON null rather than an empty path, so a reader can tell "nothing
// selected" from an object.
json pathOrNull(const Ref<SceneObject>& r) { return r ? json(r->path()) : json(nullptr); }

// Compares the registered type name exactly, so a type derived from the named one under another
// name does not match. It lets the checks ask for CharacterManager without including its header.
bool carriesType(const SceneObject& o, const std::string& typeName) {
  for (const auto& c : o.components())
    if (!c->isDestroyed() && c->typeName() == typeName) return true;
  // Reached also when the only match is a destroyed component that the object still lists.
  return false;
}

// Builds the field name for one element, so a problem points at the entry and not the whole list:
// index 2 of arrayOfAreasToCollideWith gives "arrayOfAreasToCollideWith[2]".
std::string indexed(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

// ---- set-up checks: what would break play, named by field ----

// Every kind of item (a prop, a character, a garment, a threaded item) is an Interactable; two
// on one object would both answer its pick-up and its drop.
void checkOneItemBehaviour(const Interactable& item, std::vector<CheckProblem>& out) {
  // Collected with a cast to the base type, so derived kinds count as well; the list keeps the
  // order of the object's components, on which the once-only report below relies.
  std::vector<const Interactable*> kinds;
  for (const auto& c : item.object().components())
    if (auto* other = dynamic_cast<const Interactable*>(c.get()); other && !c->isDestroyed()) kinds.push_back(other);
  // The check runs for each item behaviour on the object, and only the first one found speaks.
  // With kinds A, B and C on one object, A reports "B, C" while B and C return here.
  if (kinds.size() < 2 || kinds.front() != &item) return;  // said once, by the first
  std::string others;
  // Starts at 1 because the front entry is the item itself; the comma goes before each name but
  // the first, so two others read "B, C".
  for (size_t i = 1; i < kinds.size(); ++i) others += (i > 1 ? ", " : "") + kinds[i]->typeName();
  out.push_back({"", "shares its object with " + others + ": one object is one item (each of " + item.typeName() +
                         ", " + others + " picks it up and lands it); keep one, and put the other on an object of its own"});
}

// Whether the item starts on a placing area: flagged so, or under an area or one of its points.
bool startsOnArea(const Interactable& item) {
  // The flag is enough by itself: an item marked this way counts as starting on an area wherever
  // it stands in the tree.
  if (item.ChildOfPAO) return true;
  // Looks at two levels only: the parent, for an item placed directly under an area, and the
  // grandparent, for an item under one of the area's points. An area further up is not found, and
  // running out of parents ends the loop early.
  const Node* parent = item.node().parent();
  for (int up = 0; parent && up < 2; ++up, parent = parent->parent())
    if (parent->object().getComponent<PlacingObjectData>()) return true;
  // Both users of this answer depend on it in opposite ways: the scale check skips items on an
  // area, the floor check looks at nothing else.
  return false;
}

// Takes the first mover in the world's object order and searches afresh on each call. It reads the
// scene's own objects instead of the shared instance, and the result may be null, which callers
// have to test.
const ItemMover* sceneItemMover(const World& world) {
  for (SceneObject* o : world.allObjects())
    if (const ItemMover* m = o->getComponent<ItemMover>()) return m;
  // A scene without a mover is not a problem in itself; the scale check then simply has nothing to
  // compare with.
  return nullptr;
}

// Formats a value for a message: rounded to two decimals, then printed with %g, which drops
// trailing zeros. So 0.8765 prints as "0.88" and 1.0 as "1".
std::string number(float f) {
  char text[32];
  // %g keeps six significant digits and turns to exponent form for large values, so the text
  // always fits the 32 characters.
  std::snprintf(text, sizeof text, "%g", std::round(f * 100) / 100);
  return text;
}

// The carried-height scale, as the item mover applies it while an item is carried: minScaling at
// height 0 and above, growing linearly to maxScaling at BottomYLimit and below.
float carriedScale(const ItemMover& m, float y) {
  // BottomYLimit must not be 0 here; the caller rules that out. With a limit of -5, height -2.5
  // gives t = 0.5, so scales 0.8 to 1 yield 0.9. Height 2 gives -0.4, clamped to 0 and thus
  // minScaling; height -10 gives 2, clamped to 1 and thus maxScaling.
  float t = std::clamp(y / m.BottomYLimit, 0.0f, 1.0f);
  // Has to stay in step with the scaling the mover applies during a carry, or the warning would
  // quote a size the player never sees.
  return m.minScaling + (m.maxScaling - m.minScaling) * t;
}

// Spells out the same rule as carriedScale in words, with this mover's numbers, so the reader of
// the warning can work out the right scale for another height.
std::string carriedScaleRule(const ItemMover& m) {
  return "the carried-height scale: " + number(m.minScaling) + " at height 0 and above, growing to " +
         number(m.maxScaling) + " at " + number(m.BottomYLimit) + " and below";
}

// An item let go keeps the scale it was carried at (the carried-height scale), so one that
// starts on the floor at another scale changes size at its first pick-up and stays so.
void checkCarriedScale(const Interactable& item, std::vector<CheckProblem>& out) {
  // Items that ignore height are never resized by a carry, and one that starts on an area is not
  // standing on the floor, so neither can show the jump.
  if (!item.scalesWithHeight() || startsOnArea(item)) return;
  // Found in the item's own world, so the numbers compared belong to the scene being checked.
  const ItemMover* mover = sceneItemMover(item.object().world());
  // The zero test protects the division in carriedScale; the order matters too, since the null
  // test must come before the mover is read.
  if (!mover || !mover->isScalingEffectUse || mover->BottomYLimit == 0) return;
  const Vec3 at = item.node().position();
  // One floor box containing the item's position is enough. It is the pivot that is tested, not
  // the sprite or collider, so an item whose pivot lies outside every box is passed over even if
  // its drawing overlaps the floor.
  bool onFloor = false;
  for (const Box& floor : floorBoxes(item.object().world())) onFloor = onFloor || floor.contains2D(at.xy());
  if (!onFloor) return;
  // Worked out at the height where the item stands now, which is the scale it would take on if
  // lifted and let go at the same place.
  const float carried = carriedScale(*mover, at.y);
  // The world scale, parents included, judged by x alone.
  const float scale = item.node().lossyScale().x;
  // A tenth is where a child sees the prop jump.
  if (!(carried > 0) || std::fabs(scale / carried - 1) <= 0.1f) return;
  // The advice quotes the carried scale for the present height, so it is right only while the item
  // stays at that height. For example, scale 1 against a carried 0.8 is a ratio of 1.25, a quarter
  // off, and is reported; 0.85 against 0.8 is 1.06 and passes.
  CheckProblem p{"", "starts on the floor at scale " + number(scale) + " at height " + number(at.y) +
                         ", where a carried item is drawn at " + number(carried) +
                         ": it changes size at its first pick-up and keeps that size where it is let go (" +
                         carriedScaleRule(*mover) + "); give it scale " + number(carried) + " or move it"};
  // Marked as a warning, unlike the problems that leave this flag alone: the item can still be
  // picked up and dropped, it only changes size.
  p.warning = true;
  p.sceneWide = true;
  // Moved because the problem owns several strings and is not used again.
  out.push_back(std::move(p));
}

// A reset puts an item that started on an area back through a drop; with that area full and no
// floor below, nothing could take it.
void checkFloorUnderStart(const Interactable& item, std::vector<CheckProblem>& out) {
  // The exact type name exempts characters; an item that does not start on an area is left out
  // because its return home does not go through a drop.
  if (item.typeName() == "CharacterManager" || !startsOnArea(item)) return;  // characters go back to the bar
  // Any floor strip found below the start position settles it, however far down it lies.
  if (floorBelow(floorBoxes(item.object().world()), item.node().position())) return;
  // The message gives the item's x, since a new strip has to reach under that point to end the
  // warning.
  CheckProblem p{"", "starts on an area with no floor below it (no object tagged \"Ground\" with a Collider under x " +
                         number(item.node().position().x) +
                         "): sent home while its spot is taken it could land nowhere; lay a floor strip under the area"};
  // Only a warning, because the trouble needs two things at once: a reset and a spot that is
  // already taken.
  p.warning = true;
  p.sceneWide = true;
  out.push_back(std::move(p));
}

// The check behind each item kind that takes the shared field list. The parts are independent:
// none returns early, so one pass can report several problems for the same item.
void checkInteractable(const Interactable& item, std::vector<CheckProblem>& out) {
  // The tag and component tests below look at this object alone, not at its children.
  const SceneObject& o = item.object();
  checkOneItemBehaviour(item, out);
  // Characters are recognised by their behaviour, not by the tag.
  if (o.tag == "Character" && !carriesType(o, "CharacterManager"))
    out.push_back({"", "is tagged \"Character\" but has no CharacterManager: it is picked up and dropped like any prop"});
  // Asks the item for its sprites instead of looking for a SpriteView on the object, so whatever
  // the item counts as its views is accepted.
  if (item.spriteViews().empty()) out.push_back({"", "has no SpriteView: an item is drawn and ordered by its sprites"});
  // An object may carry several colliders; one box among them is enough, and the others may have
  // any shape.
  bool box = false;
  for (Collider* c : o.getComponents<Collider>()) box = box || c->shape() == ColliderShape::Box;
  if (!box) out.push_back({"", "needs a BoxCollider on the item itself: it is picked up and restacked by it"});
  // Counted by index so the message can name the entry; empty entries are skipped without a
  // report.
  for (size_t i = 0; i < item.arrayOfAreasToCollideWith.size(); ++i) {
    const Ref<Collider>& area = item.arrayOfAreasToCollideWith[i];
    // The area component must sit on the same object as the collider; one on a parent does not
    // count.
    if (area && !area->object().getComponent<PlacingObjectData>())
      out.push_back({indexed("arrayOfAreasToCollideWith", i),
                     area->object().path() + " has no PlacingObjectData: nothing is ever placed there"});
  }
  // May be null. It is kept for both animation tests below, which need different answers: the
  // first wants a player without clips, the second a missing player.
  const AnimPlayer* player = o.getComponent<AnimPlayer>();
  if (player && item.isAllowToChangeAnimation && player->clips().empty())
    out.push_back({"", "has an AnimPlayer without clips: a pick-up plays its first clip, the idle pose"});
  // Either switch makes a reset touch the animation, so both need a player. When both are on, a
  // single problem is reported, under setMySpriteOnReset.
  bool animated = item.setMySpriteOnReset || item.setMyAnimator;
  if (animated && !player) {
    out.push_back({item.setMySpriteOnReset ? "setMySpriteOnReset" : "setMyAnimator",
                   "needs an AnimPlayer on the item: a reset rewinds it"});
  }
  // Restoring the sprite needs two drawings: one on the item and one on its first child. They are
  // tested separately, so both can be reported.
  if (item.setMySpriteOnReset) {
    if (!o.getComponent<SpriteView>())
      out.push_back({"setMySpriteOnReset", "needs a SpriteView on the item itself: a reset restores its sprite"});
    // The count is tested first so that child(0) is never asked of an object without children.
    // Only the first child is looked at; a SpriteView on the second does not help.
    if (o.node().childCount() == 0 || !o.node().child(0).object().getComponent<SpriteView>())
      out.push_back({"setMySpriteOnReset", "needs a first child with a SpriteView: the fill a reset empties"});
  }
  // The last two look beyond the item, at the scene's floor and mover, and add warnings only.
  checkFloorUnderStart(item, out);
  checkCarriedScale(item, out);
}

// The floor: items and characters let go off an area land on an object tagged "Ground".
void checkItemMover(const ItemMover& mover, std::vector<CheckProblem>& out) {
  // The value is used as a set of layers, so 0 leaves nothing to search under the finger.
  if (mover.interactableLayer == 0) out.push_back({"interactableLayer", "names no layer: nothing can be picked up"});
  const World& world = mover.object().world();
  // Reports each such object on its own, since one floor strip with a collider does not make
  // another one work.
  for (const SceneObject* ground : groundWithoutCollider(world)) {
    CheckProblem p{"tag", "is \"Ground\" but the object has no Collider: released items find the floor by its "
                          "collider; add a BoxCollider with isTrigger"};
    // The check runs on the mover, but the fault lies with the ground object, so the path sends
    // the reader there.
    p.objectPath = ground->path();
    out.push_back(std::move(p));
  }
  // A scene without items needs no floor, so the floor is asked for only once an item has been
  // found.
  bool items = false;
  for (SceneObject* o : world.allObjects()) items = items || o->getComponent<Interactable>();
  // Separate from the loop above: a "Ground" object lacking a collider can bring both reports, its
  // own and this one, when no other floor exists.
  if (items && floorBoxes(world).empty()) {
    CheckProblem p{"", "the scene has items but no floor: give a floor strip the tag \"Ground\" and a BoxCollider "
                       "with isTrigger; without one an item let go off an area goes back where it began and a "
                       "character back to the bar"};
    // Concerns the scene as a whole and not the mover's settings, hence the flag and the empty
    // field name.
    p.sceneWide = true;
    out.push_back(std::move(p));
  }
}

// The shelf depth rule: what an area holds is drawn above the drawing the area belongs to (its
// objectForReference_SP, else its own sprite or its parent's), or it hides behind the shelf.
// Manual mode is the designer's own choice of order (a spot behind a counter), left alone.
void checkShelfDepth(const PlacingObjectData& area, std::vector<CheckProblem>& out) {
  // With a reference drawing set, the entered order is not the one used, so there is nothing to
  // compare.
  if (area.isManualMode || area.objectForReference_SP) return;
  // The area's own sprite comes first; the parent's is tried only when the area has none, as with
  // an invisible area laid under a shelf drawing.
  const SpriteView* shelf = area.object().getComponent<SpriteView>();
  if (!shelf && area.object().parentObject()) shelf = area.object().parentObject()->getComponent<SpriteView>();
  // Sorting orders can be compared only within one sorting layer, so differing layer names end the
  // check, as does an area with no drawing to compare with.
  if (!shelf || shelf->sortingLayerName != area.sortingLayerNameOfPlacingObject) return;
  // Equal is not enough: with the shelf at 3, an area at 3 is reported and one at 4 passes.
  if (area.sortingOrderOfPlacingObject > shelf->sortingOrder) return;
  out.push_back({"sortingOrderOfPlacingObject",
                 "is " + std::to_string(area.sortingOrderOfPlacingObject) + ", not above " + shelf->object().path() +
                     " (sorting order " + std::to_string(shelf->sortingOrder) +
                     "): what the area holds is drawn behind it. Set objectForReference_SP to that SpriteView "
                     "(placed items then draw one order above it), or raise sortingOrderOfPlacingObject"});
}

// Depth is checked for every area, while the tests after it apply only to an area that drives a
// parent's animation.
void checkArea(const PlacingObjectData& area, std::vector<CheckProblem>& out) {
  if (!area.object().getComponent<Collider>())
    out.push_back({"", "needs a Collider on the same object: a released item finds the area by it"});
  checkShelfDepth(area, out);
  // A missing MyParent is not reported here: the registration below already declares it required
  // with UseAnimattorOfParent, and this return keeps the tests that follow from reading an empty
  // reference.
  if (!area.UseAnimattorOfParent || !area.MyParent) return;
  if (area.MyParent->clips().empty())
    out.push_back({"MyParent", area.MyParent->object().path() + " has no clips: the first one is its idle pose to go back to"});
  // Tested apart from the clips, so a parent lacking both gets two reports under the same field.
  if (!carriesType(area.MyParent->object(), "CharacterManager"))
    out.push_back({"MyParent", area.MyParent->object().path() + " has no CharacterManager: only a character plays the area's clip"});
}

// An empty character is passed over here because the registration marks that field as required;
// this only tests what a given character carries.
void checkInstrumentSpot(const PlacingObjectDataEventHandler& spot, std::vector<CheckProblem>& out) {
  if (spot.object().node().childCount() == 0)
    out.push_back({"", "needs a first child: the spot on which the instrument lies"});
  if (spot.character && !spot.character->getComponent<AnimPlayer>())
    out.push_back({"character", spot.character->path() + " has no AnimPlayer to play with"});
}

// Looks for the base type, so any item kind on the object will do.
void checkTouchEffect(const InteractableEventHandler& effect, std::vector<CheckProblem>& out) {
  if (!effect.object().getComponent<Interactable>())
    out.push_back({"", "needs an Interactable on the same object: it plays while that item is held"});
}

}  // namespace

// The field list of every Interactable kind; characters and clothes extend it.
void addInteractableFields(TypeBuilder<Interactable>& t) {
  // Works on the builder it is given, so the caller decides which entry receives the list. The
  // check is attached along with the fields, which means a kind that takes them is also checked by
  // checkInteractable. The names given to optional and setByGame must match names declared above
  // them in this chain.
  t.field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith,
          "The colliders of the placing areas this item may be put on; any other area never takes it. Empty: it only "
          "lands on the floor or goes home.")
      .field("isAllowToDrag", &Interactable::isAllowToDrag, "Whether a touch may pick the item up.")
      .field("isCheckDownwards", &Interactable::isCheckDownwards,
             "Let go over no area: look for floor under it and for areas below it (on), or fall straight to the floor (off).")
      .field("isAlreadyOnGround", &Interactable::isAlreadyOnGround,
             "The item starts standing on the floor, not on an area; it is ordered with the items it touches.")
      .field("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation,
             "Whether picking up and areas may switch the item's animation; kept by the game.")
      .field("animationToTrigger", &Interactable::animationToTrigger,
             "Animation state played when the item lands on an area; empty for none.")
      .field("tappingSound", &Interactable::tappingSound, "Played once when the item is picked up.")
      .field("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds,
             "The item's own landing sounds, used when the area has none; one is chosen at random.")
      .field("isLoopType", &Interactable::isLoopType, "The landing sound loops on the item's own channel instead of playing once.")
      .field("ClipVolume", &Interactable::ClipVolume, "Volume (0 to 1) of the item's own looping channel.")
      .field("myAudioSource", &Interactable::myAudioSource, "The item's own looping channel; made by the game when isLoopType is on.")
      .field("originalScale", &Interactable::originalScale, "Scale the item had when the scene began; taken by the game.")
      .field("originalPosition", &Interactable::originalPosition, "Local position when the scene began; taken by the game.")
      .field("initParent", &Interactable::initParent, "Parent when the scene began; taken by the game.")
      .field("initSortingOrder", &Interactable::initSortingOrder, "Lowest sorting order when the scene began; taken by the game.")
      .field("initAllowToDrag", &Interactable::initAllowToDrag, "isAllowToDrag when the scene began; taken by the game.")
      .field("initChildOfPAO", &Interactable::initChildOfPAO, "ChildOfPAO when the scene began; taken by the game.")
      .field("ChildOfPAO", &Interactable::ChildOfPAO,
             "The item rests on a placing area; set it for items that start on one, the game keeps it after.")
      .field("setMySpriteOnReset", &Interactable::setMySpriteOnReset,
             "A reset restores the item's first sprite and empties its fill (its first child's sliced sprite).")
      .field("setMyAnimator", &Interactable::setMyAnimator, "A reset rewinds and stops the item's animation and restores its sprite.")
      .field("lastInteractedWithObject", &Interactable::lastInteractedWithObject, "The area the item last landed on; kept by the game.")
      .field("deleteOnReset", &Interactable::deleteOnReset, "A reset removes the item instead of putting it back.")
      .field("ObjectToTurnOnTap", &Interactable::ObjectToTurnOnTap,
             "Shown while the item is held, hidden when it is let go; empty: nothing is shown.")
      .operation("ResetMe", &Interactable::ResetMe,
                 "Puts the item back where the scene began: parent, position, scale and depth.")
      .operation("InteractedWith", &Interactable::InteractedWith,
                 "Resolves where the released item comes to rest: an area's point, the ground, or its start.")
      .operation("DetectNearestGround", &Interactable::DetectNearestGround,
                 "Lands the item on the floor: with true it stays if it touches the floor, else it falls to the "
                 "nearest floor below (or goes home when there is none).")
      .operation("PlayLoopSound", &Interactable::PlayLoopSound,
                 "Starts the item's placed sound as a loop on its own channel.")
      .operation("StopLoopSound", &Interactable::StopLoopSound,
                 "Stops the item's looping placed sound.")
      .operation("ChangeMySortingOrderAccordingToWorld", &Interactable::ChangeMySortingOrderAccordingToWorld,
                 "Restacks the item and the items touching it by height on the ground.")
      .optional("arrayOfAreasToCollideWith", "ObjectToTurnOnTap")
      .setByGame("myAudioSource", "initParent", "lastInteractedWithObject")
      .check(checkInteractable);
}

// Needs to run before scene files that name these types are read, since a type is known to the
// registry only once it has been added.
void registerItemTypes(TypeRegistry& r) {
  // Held in a variable, unlike the other types here, because addInteractableFields takes the
  // builder by reference.
  auto interactable = r.add<Interactable>("Interactable");
  interactable.describe("An item a child can pick up, carry and drop onto placing areas or the floor; it can always go back where the scene began.");
  addInteractableFields(interactable);

  // The limits on dropReach, 0 to 50, are millimetres on the screen and not world units; 0 stays
  // allowed because it turns the reach off.
  r.add<ItemMover>("ItemMover")
      .describe("Picks up the topmost item under the finger, carries it and lets it go; comes with the MainScript. "
                "An item let go off an area lands on the floor: an object tagged \"Ground\" with a trigger "
                "BoxCollider. Without one under it an item goes back where it began and a character back to the bar.")
      .field("interactableLayer", &ItemMover::interactableLayer,
             "Layers searched for items under the finger; every item puts itself on \"InteractableObject\".")
      .field("isScalingEffectUse", &ItemMover::isScalingEffectUse,
             "Carried items grow as they come down the screen, for depth: the carried-height scale, minScaling at "
             "height 0 and above to maxScaling at BottomYLimit and below. An item let go on the floor keeps the "
             "scale it was carried at; an area gives it back its own.")
      .field("TopYLimit", &ItemMover::TopYLimit, "Part of the height-scaling formula; it cancels out, so any value serves.")
      .field("BottomYLimit", &ItemMover::BottomYLimit, "Height (world units) at which a carried item reaches maxScaling.")
      .field("minScaling", &ItemMover::minScaling, "Scale (0 to 1) of a carried item at height 0 and above.")
      .field("maxScaling", &ItemMover::maxScaling, "Scale (0 to 1) of a carried item at BottomYLimit and below.")
      .field("offset", &ItemMover::offset, "Where the finger holds the item (item minus finger); set by the game.")
      .field("curScreenPoint", &ItemMover::curScreenPoint, "The finger on the screen at the latest move; set by the game.")
      .field("curPosition", &ItemMover::curPosition, "Where the carried item was put at the latest move; set by the game.")
      .field("screenMaxHeight", &ItemMover::screenMaxHeight,
             "How far above and below the camera an item may be carried; half the background's height, set by the game.")
      .field("dropReach", &ItemMover::dropReach,
             "How near the item's body (millimetres on the screen) a free spot takes a drop, and an area without points "
             "takes an item whose body is mostly on it; 0 leaves drops to the areas under the item alone.")
      .field("isLiftShown", &ItemMover::isLiftShown, "A carried item grows a little and casts a soft shadow until it is let go.")
      .field("liftSound", &ItemMover::liftSound, "Played at a pick-up with the lift, for an item with no pick-up sound of its own.")
      .field("isDropTargetShown", &ItemMover::isDropTargetShown,
             "The spot or area that would take a carried item glows; for an item lifted by a tap, every one it can go to.")
      .field("dropTargetSound", &ItemMover::dropTargetSound, "Played once when a target first lights in a carry.")
      .within("dropReach", 0, 50)
      .check(checkItemMover);
  // The dispatcher's object carries the item mover; declared here so that input knows no items.
  r.addCompanion<MainScript, ItemMover>();

  // The two requiredWhen rules use small predicates on the area itself. The points are demanded
  // only when UseAnimattorOfParent is on and isAutoGet is off, since with isAutoGet they come from
  // the area's children; MyParent is demanded whenever UseAnimattorOfParent is on.
  r.add<PlacingObjectData>("PlacingObjectData")
      .describe("A placing area (a shelf, a table, a hook, a hand): holds released items at its points, or as a whole when it has none.")
      .field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset,
             "An item put here shrinks away and goes back where the scene began (a toy box).")
      .field("isManualMode", &PlacingObjectData::isManualMode,
             "Use sortingOrderOfPlacingObject as entered (on), or one above objectForReference_SP (off).")
      .field("objectForReference_SP", &PlacingObjectData::objectForReference_SP,
             "The drawing the area belongs to (the shelf's SpriteView): placed items are drawn one sorting order "
             "above it. Empty: they draw at sortingOrderOfPlacingObject, which must then be above the shelf.")
      .field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject,
             "Sorting order given to the lowest sprite of a placed item.")
      .field("sortingLayerNameOfPlacingObject", &PlacingObjectData::sortingLayerNameOfPlacingObject,
             "Sorting layer to go with it; placed items are always drawn on \"Default\".")
      .field("isAutoGet", &PlacingObjectData::isAutoGet, "The points are the area's own children, collected when it is switched on.")
      .field("arrayOfPoints", &PlacingObjectData::arrayOfPoints,
             "The spots that hold one item each, in order: a placed item's position goes to its spot (the item's "
             "pivot sits on the point). Empty: the area holds items anywhere on it, as a whole.")
      .field("ResetHandItemsOnPlace", &PlacingObjectData::ResetHandItemsOnPlace,
             "A character put here lets go of what it holds.")
      .field("SetMeAfterPlacing", &PlacingObjectData::SetMeAfterPlacing,
             "A placed item takes the area's depth when it has arrived, not when it starts moving.")
      .field("UseAnimattorOfParent", &PlacingObjectData::UseAnimattorOfParent,
             "clipToPlay plays on MyParent (a character) instead of on the placed item.")
      .field("MyParent", &PlacingObjectData::MyParent, "The character's AnimPlayer this area drives; needed with UseAnimattorOfParent.")
      .field("clipToPlay", &PlacingObjectData::clipToPlay, "Animation state played when an item is put on a point; empty for none.")
      .field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds,
             "Landing sounds of the area; one is chosen at random. Empty: the item's own play.")
      .field("isLoopType", &PlacingObjectData::isLoopType, "The landing sound loops on the area's own channel.")
      .field("ClipVolume", &PlacingObjectData::ClipVolume, "Volume (0 to 1) of the area's own channel.")
      .field("myAudioSource", &PlacingObjectData::myAudioSource, "The area's own looping channel; made by the game when isLoopType is on.")
      .field("myCollider2D", &PlacingObjectData::myCollider2D, "The area's collider; taken by the game at start.")
      .field("ForOnceTimeCalling", &PlacingObjectData::ForOnceTimeCalling,
             "No return of MyParent to its idle clip is pending; kept by the game.")
      .operation("StopLoopSound", &PlacingObjectData::StopLoopSound,
                 "Stops the area's looping placed sound.")
      .requiredWhen("arrayOfPoints", "with UseAnimattorOfParent and isAutoGet off",
                    [](const PlacingObjectData& a) { return a.UseAnimattorOfParent && !a.isAutoGet; },
                    "the first point's item drives the parent's clip")
      .requiredWhen("MyParent", "with UseAnimattorOfParent", [](const PlacingObjectData& a) { return a.UseAnimattorOfParent; },
                    "the character's AnimPlayer that plays clipToPlay")
      .optional("objectForReference_SP", "arrayOfPoints")
      .setByGame("myAudioSource", "myCollider2D")
      .check(checkArea);

  // The required mark on character and checkInstrumentSpot share the work: the first covers an
  // empty field, the second a character without an AnimPlayer.
  r.add<PlacingObjectDataEventHandler>("PlacingObjectDataEventHandler")
      .describe("An instrument spot (this object's first child): the character plays a guitar or a baja while one lies on it.")
      .field("character", &PlacingObjectDataEventHandler::character, "The character that plays; it needs an AnimPlayer.")
      .required("character")
      .check(checkInstrumentSpot);

  // The angle may be negative, to tip the other way, and is held within one full turn in either
  // direction.
  r.add<InteractableEventHandler>("InteractableEventHandler")
      .describe("Plays while its item is held: tips it to rotationAngle, pours grainPS and loops soundToPlay; all undone on release.")
      .field("rotationAngle", &InteractableEventHandler::rotationAngle, "Angle (degrees, -360 to 360) the item tips to while held.")
      .field("initialAngle", &InteractableEventHandler::initialAngle, "The item's angle when the scene began; taken by the game.")
      .field("grainPS", &InteractableEventHandler::grainPS, "Particles played while the item is held; empty: none.")
      .field("soundToPlay", &InteractableEventHandler::soundToPlay,
             "Looped on the shared loop channel while the item is held; optional. Letting go stops that channel.")
      .operation("StartEffect", &InteractableEventHandler::StartEffect, "Tips the item and starts its particles and sound.")
      .operation("EndEffect", &InteractableEventHandler::EndEffect, "Turns the item back and stops its particles and sound.")
      .within("rotationAngle", -360, 360)
      .optional("grainPS")
      .check(checkTouchEffect);

  // The statics are functions of the world, evaluated when asked, so each answer belongs to the
  // world passed in and not to the moment of registration.
  Statics::add("ItemMover", "stop", [](World& w) { return json(ItemMover::stop(w)); });
  Statics::add("ItemMover", "selectedItem", [](World& w) { return pathOrNull(ItemMover::shared(w).selectedItem); });
  // What each finger carries: [{finger, item}], finger null for an item lifted by a tap.
  Statics::add("ItemMover", "holds", [](World& w) {
    // Starts as an array so that a world without a mover, or with nothing held, answers [] and not
    // null.
    json out = json::array();
    // The instance may be empty, so it is tested before its holds are read. A hold whose item is
    // gone is left out; one item under finger 0 and another lifted by a tap give two entries, with
    // finger 0 and finger null.
    if (ItemMover* mover = ItemMover::shared(w).instance.get())
      for (const auto& h : mover->holds())
        if (h->item)
          out.push_back({{"finger", h->tapCarried ? json(nullptr) : json(h->finger)}, {"item", h->item->path()}});
    return out;
  });
  // Written as a plain [x, y, z] array, read from the shared state, so it answers without needing
  // a mover instance.
  Statics::add("ItemMover", "previousPosition", [](World& w) {
    Vec3 p = ItemMover::shared(w).previousPosition;
    return json::array({p.x, p.y, p.z});
  });
}

}  // namespace playrooms
