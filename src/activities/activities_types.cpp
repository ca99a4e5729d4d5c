/*
 * Describes the activity behaviours to a TypeRegistry and supplies the checks that judge how a
 * scene has set them up. registerActivityTypes() ties each type to its fields, the references it
 * cannot do without, its operations and one check function. A check throws nothing: it appends a
 * CheckProblem, made of a field name and a message, and goes on, so one pass can report several
 * mistakes. The field name is left empty when the fault lies with the object as a whole.
 * References that are merely empty are mostly left to the required() entries, and the checks look
 * at what a filled reference points to.
 */
#include "activities/activities_types.h"

#include <cmath>
#include <sstream>
#include <string>

#include "activities/collision_for_water.h"
#include "activities/for_baking.h"
#include "activities/for_bublle_machine.h"
#include "activities/for_fire_area.h"
#include "activities/for_paper_collision.h"
#include "activities/mud_digging.h"
#include "activities/seed_bag.h"
#include "activities/shoval_collision.h"
#include "activities/water_can.h"
#include "activities/water_can_fill.h"
#include "platform/anim/anim_player.h"
#include "furniture/locker_object.h"
#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {

// An empty area passes here, because all three areas are also registered as required and one
// mistake should not be reported twice. The PlacingObjectData is asked of the collider's own
// object.
void requireArea(const Ref<Collider>& area, const char* field, std::vector<CheckProblem>& out) {
  if (area && !area->object().getComponent<PlacingObjectData>())
    out.push_back({field, area->object().path() + " has no PlacingObjectData for the tool to land on"});
}

// Covers what the field list cannot express: the bed's tag, its place in the hierarchy and the
// order of its children.
void checkMud(const MudDigging& m, std::vector<CheckProblem>& out) {
  // CollisionForWater compares this same tag and returns at once for any other, so a bed tagged
  // differently would never be watered.
  if (m.object().tag != "MudArea") out.push_back({"", "the bed must be tagged MudArea: tools and the can look for it by tag"});
  if (m.node().parent()) out.push_back({"", "the bed must be a top-level object: tools on it find it as their root"});
  // Children are counted from 0, so child 3 exists only when there are at least four. A bed with
  // three children has 0, 1 and 2 and lacks the hole.
  if (m.node().childCount() < 4) out.push_back({"", "the bed needs children 1 to 3 for its looks (closed, untouched, hole)"});
  requireArea(m.DigArea, "DigArea", out);
  requireArea(m.SeedArea, "SeedArea", out);
  requireArea(m.AfterDigArea, "AfterDigArea", out);
  if (m.Flower && !m.Flower->getComponent<SpriteView>()) out.push_back({"Flower", m.Flower->path() + " has no SpriteView for its picture"});
  // Reported even in a scene without seed bags. Where there are bags, checkSeedBag() reports each
  // of them as well, since no number is in range of an empty list.
  if (m.FlowerImage.empty()) out.push_back({"FlowerImage", "is empty: a bag could sow no flower"});
}

// Every test below reads the shovel, so an empty Shoval ends the check at once; the required()
// entry for that field is what covers it.
void checkShovel(const ShovalCollision& s, std::vector<CheckProblem>& out) {
  if (!s.Shoval) return;
  if (!s.Shoval->object().getComponent<SpriteView>()) out.push_back({"Shoval", "the shovel has no SpriteView"});
  // Two placements pass: on the shovel's own node, which is recognised by comparing addresses, or
  // on a node beneath it. Anywhere else, the root of this object need not be the bed the shovel
  // was dropped on.
  if (&s.Shoval->node() != &s.node() && !s.node().isChildOf(s.Shoval->node()))
    out.push_back({"", "must sit on the shovel or inside it: the dig finds the bed as the root of its own object"});
  const Node& n = s.Shoval->node();
  // The count is tested first so that child(0) is never asked of a node without children. The soil
  // is found by position, so putting another child in front of it in the scene makes that one the
  // child examined.
  if (n.childCount() == 0 || !n.child(0).object().getComponent<SpriteView>())
    out.push_back({"Shoval", "the shovel needs a child 0 with a SpriteView: the soil on its blade"});
}

// The bag's number must name a picture of every bed of the scene it may sow into.
void checkSeedBag(const SeedBag& b, std::vector<CheckProblem>& out) {
  // The object is asked directly instead of the Bag field, because Bag is registered as set by the
  // game and a scene file does not have to fill it.
  if (!b.object().getComponent<Interactable>()) out.push_back({"", "a seed bag needs an Interactable on its own object"});
  const Node& n = b.node();
  if (n.childCount() == 0 || !n.child(0).object().getComponent<ParticleEmitter>())
    out.push_back({"", "a seed bag needs a child 0 with a ParticleEmitter: the falling seeds"});
  // The bag is held against each bed found, so one bad number gives a problem per bed that it does
  // not fit, and a scene with no bed gives none.
  for (const MudDigging* bed : b.object().world().findComponents<MudDigging>(true)) {
    // Valid numbers run from 0 to size - 1: with three pictures, 2 passes and 3 is reported. The
    // negative test comes first, so the cast to size_t only sees values it leaves unchanged.
    if (b.numberOfBag < 0 || static_cast<size_t>(b.numberOfBag) >= bed->FlowerImage.size())
      out.push_back({"numberOfBag", std::to_string(b.numberOfBag) + " is out of range of " + bed->object().path() +
                                         "'s FlowerImage (size " + std::to_string(bed->FlowerImage.size()) + ")"});
  }
}

// Shared by both water layers. An empty layer passes, since both are registered as required, and
// only the draw mode is judged, not the height the layer starts with.
void requireSlicedLayer(const Ref<SpriteView>& layer, const char* field, std::vector<CheckProblem>& out) {
  if (layer && layer->drawMode != SpriteDrawMode::Sliced)
    out.push_back({field, layer->object().path() + " must draw Sliced: the level is its size height"});
}

// The can's other two required references, CanToRotate and waterParticles, need only be present,
// so nothing about them is tested here.
void checkCan(const WaterCan& c, std::vector<CheckProblem>& out) {
  requireSlicedLayer(c.LowerLayer, "LowerLayer", out);
  requireSlicedLayer(c.UpperLayer, "UpperLayer", out);
}

// In the first test f.WaterCan is the field, a plain scene object, while the WaterCan in angle
// brackets is the behaviour type. The field accepts an object without that behaviour, which is why
// it has to be looked for.
void checkTap(const WaterCanFill& f, std::vector<CheckProblem>& out) {
  if (f.WaterCan && !f.WaterCan->getComponent<WaterCan>()) out.push_back({"WaterCan", f.WaterCan->path() + " has no WaterCan behaviour"});
  // The three tests are independent, so a bare object used as the tap yields three problems at
  // once. An empty TapToPress skips them and is left to its required() entry.
  if (f.TapToPress) {
    if (!f.TapToPress->getComponent<BoxCollider>()) out.push_back({"TapToPress", f.TapToPress->path() + " has no BoxCollider to press"});
    if (!f.TapToPress->getComponent<AnimPlayer>()) out.push_back({"TapToPress", f.TapToPress->path() + " has no AnimPlayer for TapOn and TapOff"});
    if (f.TapToPress->node().childCount() == 0) out.push_back({"TapToPress", f.TapToPress->path() + " has no child 0: the stream of water"});
  }
  // These two animations are reported here because the registration below does not list them as
  // required. The tap's sounds, TapClick and WaterRunning, are not tested.
  if (!f.TapOn) out.push_back({"TapOn", "is required: played when the tap is turned on"});
  if (!f.TapOff) out.push_back({"TapOff", "is required: played when the tap is turned off"});
}

// CollisionForWater does all its work in trigger callbacks, so without a trigger on its own object
// the can would never start to pour. A collider that is not a trigger is reported just like a
// missing one.
void checkWaterTrigger(const CollisionForWater& c, std::vector<CheckProblem>& out) {
  const Collider* own = c.object().getComponent<Collider>();
  if (!own || !own->isTrigger()) out.push_back({"", "needs a trigger Collider on its own object: it meets the bed"});
}

// A station that hears items through trigger contacts needs a trigger of its own.
void requireOwnTrigger(const Component& c, std::vector<CheckProblem>& out) {
  // getComponent() hands back a single collider, so on an object that carries several only that
  // one is judged.
  const Collider* own = c.object().getComponent<Collider>();
  if (!own || !own->isTrigger()) out.push_back({"", "needs a trigger Collider on its own object: items touch it there"});
}

// ForBaking::start() throws a SetupError when the BoxCollider is missing; this check lets the same
// mistake show up as an ordinary problem in the list.
void checkOven(const ForBaking& b, std::vector<CheckProblem>& out) {
  if (!b.object().getComponent<BoxCollider>()) out.push_back({"", "needs a BoxCollider on the oven itself: its tap zone"});
  if (!b.BakedChicken) out.push_back({"BakedChicken", "is required: the baked dish's picture"});
  // The baked picture takes the place of the dish standing in the oven: drawn at another size it
  // would stick out of the oven.
  if (!b.OvenPlacingArea || !b.BakedChicken || b.OvenPlacingArea->childCount() == 0) return;
  // Child 0 is also the one that bake() gives the baked picture to. Only a dish already standing
  // in the oven in the scene can be measured; an empty oven has returned above.
  const SceneObject& dish = b.OvenPlacingArea->child(0).object();
  const SpriteView* view = dish.getComponent<SpriteView>();
  // Without a raw picture there is no size to compare with, so the comparison is skipped.
  if (!view || !view->sprite) return;
  const Vec2 raw = view->sprite->size(), baked = b.BakedChicken->size();
  constexpr float kSlack = 0.1f;  // a baked dish may rise a little
  // Width and height are judged separately, each against a tenth of the raw size and in both
  // directions. For a raw dish 2 units wide, a baked one of 1.9 passes, while 2.3 differs by 0.3,
  // more than the 0.2 allowed, and is reported.
  if (std::abs(baked.x - raw.x) > kSlack * raw.x || std::abs(baked.y - raw.y) > kSlack * raw.y) {
    // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000", which keeps the
    // message readable.
    auto units = [](Vec2 v) {
      std::ostringstream s;
      s << v.x << " x " << v.y;
      return s.str();
    };
    // The sizes are in units, so two pictures with equal pixels can still differ: 200 pixels are 2
    // units at 100 pixels per unit but 4 units at 50. That is why the advice names pixelsPerUnit
    // and not the picture itself.
    out.push_back({"BakedChicken", "is drawn " + units(baked) + " units, but the dish " + dish.path() + " is " +
                                       units(raw) + ": give it the dish's pixelsPerUnit so that the baked dish fits the oven"});
  }
}

// The trigger is all that is tested; an empty myBubbles is covered by its required() entry.
void checkBubbles(const ForBublleMachine& m, std::vector<CheckProblem>& out) {
  requireOwnTrigger(m, out);
}

// The lighter is noticed by touching this object's trigger, so that is tested here, while the wood
// places and the fire are covered by required() entries.
void checkFire(const ForFireArea& f, std::vector<CheckProblem>& out) {
  requireOwnTrigger(f, out);
}

// The SpriteView is looked for on the paper itself because myRenderer is registered as set by the
// game.
void checkPaper(const ForPaperCollision& p, std::vector<CheckProblem>& out) {
  requireOwnTrigger(p, out);
  if (!p.object().getComponent<SpriteView>()) out.push_back({"", "needs a SpriteView on the paper itself: the picture drawn"});
  if (p.myChangingImages.empty()) out.push_back({"myChangingImages", "is empty: the paper needs a picture to draw"});
  // The index goes into the field name, so an empty third picture is reported as
  // myChangingImages[2]. With an empty list the loop does not run and only the problem above is
  // given.
  for (size_t i = 0; i < p.myChangingImages.size(); ++i)
    if (!p.myChangingImages[i]) out.push_back({"myChangingImages[" + std::to_string(i) + "]", "is empty"});
}

}  // namespace

// The quoted names are the link between scene files and members, and required(), setByGame(),
// optional() and the checks repeat them. Renaming a field therefore means changing each of those
// strings along with the scenes that use it, and the unusual spellings must be kept exactly. State
// flags such as isDigged only say "Set by the game" in their description; they are not passed to
// setByGame().
void registerActivityTypes(TypeRegistry& r) {
  // FlowerGrowing adds one physics step of growth per call, and CollisionForWater calls it from
  // onTriggerStay. At 0.1 per second a flower starting from scale 0 needs 10 s of pouring. Calling
  // it from a second place as well would speed the growth up.
  r.add<MudDigging>("MudDigging")
      .describe("The flower bed (top level, tagged MudArea): dig, sow, close, then water until the flower has grown.")
      .field("isDigged", &MudDigging::isDigged, "The first dig has started; the next shovel drop closes the hole. Set by the game.")
      .field("isSeeded", &MudDigging::isSeeded, "A seed bag has sown into the bed. Set by the game.")
      .field("isReady", &MudDigging::isReady, "The hole has been closed and the flower may grow. Set by the game.")
      .field("DigArea", &MudDigging::DigArea, "Collider of the area the shovel lands on for the first dig; on at start.")
      .field("SeedArea", &MudDigging::SeedArea, "Collider of the area a seed bag lands on; off at start.")
      .field("AfterDigArea", &MudDigging::AfterDigArea, "Collider of the area the shovel lands on to close the hole; off at start.")
      .field("Flower", &MudDigging::Flower, "The flower: its SpriteView gets the bag's picture, its scale grows to 1 while watered.")
      .field("FlowerImage", &MudDigging::FlowerImage, "One flower picture per seed-bag number.")
      .operation("FlowerGrowing", &MudDigging::FlowerGrowing,
                 "Grows the flower by one physics step (0.1 per second) once the hole is closed, until its x scale reaches 1.")
      .required("DigArea", "the bed's stage is set by which area is on")
      .required("SeedArea", "the bed's stage is set by which area is on")
      .required("AfterDigArea", "the bed's stage is set by which area is on")
      .required("Flower", "the flower that is sown and grows")
      .check(checkMud);

  // Mud is registered as set by the game because the bed is found during the dig, as the root of
  // the shovel's object, so a scene need not name it.
  r.add<ShovalCollision>("ShovalCollision")
      .describe("On the shovel: let go on the bed it digs the hole, on the sown bed it closes it.")
      .field("Shoval", &ShovalCollision::Shoval, "The shovel item; its child 0 draws the soil on the blade.")
      .field("Mud", &ShovalCollision::Mud, "The bed of the current dig.")
      .required("Shoval", "the shovel item that digs")
      .setByGame("Mud")
      .operation("OnActionEnd", &ShovalCollision::OnActionEnd, "The shovel was let go: holds it and starts the dig sequence.")
      .operation("StartDigging", &ShovalCollision::StartDigging, "Waits 0.5 s for the drop, then digs if the shovel is on the bed.")
      .check(checkShovel);

  // The range of numberOfBag depends on the beds in the scene, so it cannot be stated with the
  // field and is tested in checkSeedBag().
  r.add<SeedBag>("SeedBag")
      .describe("On a seed bag (an item): let go on the dug bed it sows its flower.")
      .field("Bag", &SeedBag::Bag, "The bag item, the Interactable on this object.")
      .field("Mud", &SeedBag::Mud, "The bed this bag sowed into.")
      .setByGame("Bag", "Mud")
      .field("numberOfBag", &SeedBag::numberOfBag, "Index into the bed's FlowerImage of the flower this bag sows.")
      .operation("OnActionEnd", &SeedBag::OnActionEnd, "The bag was let go: holds it and starts the sowing sequence.")
      .operation("StartSeeding", &SeedBag::StartSeeding, "Waits 0.5 s for the drop, then sows if the bag is on the bed.")
      .check(checkSeedBag);

  // The layers fill one after the other, so a full can shows 0.66 + 0.07 = 0.73 of height in all.
  // IsEmpty does not mean that the can has run dry: it is true while water pours, and
  // CollisionForWater reads it in that sense to let the flower grow.
  r.add<WaterCan>("WaterCan")
      .describe("The watering can: two sliced layers show the water, filled under the running tap and poured over the bed.")
      .field("LowerLayer", &WaterCan::LowerLayer, "Sliced water in the lower part; its height runs from 0 to 0.66.")
      .field("UpperLayer", &WaterCan::UpperLayer, "Sliced water in the upper part; its height runs from 0 to 0.07, once the lower part is full.")
      .field("CanToRotate", &WaterCan::CanToRotate, "The part of the can that tilts 45 degrees to pour.")
      .field("IsFilling", &WaterCan::IsFilling, "Water runs into the can. Set by the game.")
      .field("IsEmpty", &WaterCan::IsEmpty, "The can is pouring out (true while it pours). Set by the game.")
      .field("waterParticles", &WaterCan::waterParticles, "The water that pours out while the can is tilted over the bed.")
      .operation("WaterPlant", &WaterCan::WaterPlant, "Tilts the can in 0.5 s and then pours.")
      .operation("StopWatering", &WaterCan::StopWatering, "Stops pouring (or a tilt still running) and rights the can in 0.5 s.")
      .required("LowerLayer", "its height shows the water level")
      .required("UpperLayer", "its height shows the water level")
      .required("CanToRotate", "the part of the can that tilts to pour")
      .required("waterParticles", "the water that pours out")
      .check(checkCan);

  // WaterCan and TapToPress are plain objects whose needed components are verified in checkTap(),
  // which also reports a missing TapOn or TapOff.
  r.add<WaterCanFill>("WaterCanFill")
      .describe("The tap corner: a press turns the tap on and off; the can on the spot under it fills, the ground gets a splash.")
      .field("WaterCan", &WaterCanFill::WaterCan, "The can (with the WaterCan behaviour).")
      .field("CheckChildOf", &WaterCanFill::CheckChildOf, "The placing point under the tap: the can stands there while it has a child.")
      .field("hasChild", &WaterCanFill::hasChild, "The spot had a child at the last frame. Set by the game.")
      .field("TapToPress", &WaterCanFill::TapToPress, "The tap: a BoxCollider to press, an AnimPlayer, and child 0 the stream of water.")
      .field("TapOn", &WaterCanFill::TapOn, "Played on the tap, by name, when it is turned on.")
      .field("TapOff", &WaterCanFill::TapOff, "Played on the tap, by name, when it is turned off.")
      .field("GroundSplash", &WaterCanFill::GroundSplash, "The splash on the ground: grows to scale 1 while water runs past the can, dries while off.")
      .field("TapClick", &WaterCanFill::TapClick, "Played on every press of the tap.")
      .field("WaterRunning", &WaterCanFill::WaterRunning, "Played on the shared loop channel while the tap is on.")
      .field("myCamera", &WaterCanFill::myCamera, "The main camera.")
      .field("isTurned", &WaterCanFill::isTurned, "The tap is on. Set by the game.")
      .required("WaterCan", "the can that fills under the tap")
      .required("CheckChildOf", "the spot under the tap where the can stands")
      .required("TapToPress", "the tap that a press turns on and off")
      .required("GroundSplash", "the water on the ground beside the can")
      .setByGame("myCamera")
      .check(checkTap);

  // WC must be filled because the trigger handlers use it without testing it first.
  r.add<CollisionForWater>("CollisionForWater")
      .describe("A trigger that moves with the can: over the bed the can pours, and the flower grows while it pours.")
      .field("isTriggered", &CollisionForWater::isTriggered, "The can is over the bed and watering has started. Set by the game.")
      .field("WC", &CollisionForWater::WC, "The can this trigger belongs to.")
      .required("WC", "the can this trigger pours")
      .check(checkWaterTrigger);

  // The 4 s in the text follows from kBakePerSecond in for_baking.cpp, so the two must change
  // together. BakedChicken is missing from the required() entries because checkOven() reports it.
  // The light and the dial may be left out, as showBake() tests both before use.
  r.add<ForBaking>("ForBaking")
      .describe("The oven: a dish in the shut oven bakes on a press; the door stays shut 4 s, then the dish is baked and the door opens.")
      .field("OvenPlacingArea", &ForBaking::OvenPlacingArea, "The placing point inside the oven; the dish becomes its child.")
      .field("BakedChicken", &ForBaking::BakedChicken, "The baked picture given to the dish.")
      .field("hasChild", &ForBaking::hasChild, "A dish stands in the shut oven. Set by the game.")
      .field("ovenDoor", &ForBaking::ovenDoor, "The oven door (a LockerObject): locked while baking, opened at the end.")
      .field("myCollider", &ForBaking::myCollider, "The tap zone, the BoxCollider on the oven; on only while the oven is ready.")
      .field("isTapped", &ForBaking::isTapped, "A press on the oven is held. Set by the game.")
      .field("startBaking", &ForBaking::startBaking, "Baking is in progress. Set by the game.")
      .field("Chicken", &ForBaking::Chicken, "The overlay over the dish; it fades in while baking.")
      .field("bakingSound", &ForBaking::bakingSound, "Loops on the oven's own channel while the dish bakes; none for silence.")
      .field("bakedSound", &ForBaking::bakedSound, "Played once when the dish is baked; none for silence.")
      .field("ovenLight", &ForBaking::ovenLight,
             "A glow over the oven's window, seen (flickering) only while the dish bakes; none for no glow.")
      .field("timerDial", &ForBaking::timerDial,
             "A dial on the oven that turns clockwise once round over the bake, back at rest with the ding; none for no dial.")
      .required("OvenPlacingArea", "the point inside the oven where the dish stands")
      .required("ovenDoor", "the LockerObject of the oven door")
      .required("Chicken", "the overlay that fades in over the dish")
      .optional("ovenLight", "timerDial")
      .setByGame("myCollider")
      .check(checkOven);

  // There is one colour field per tag, so a further colour needs a new field here as well as a new
  // tag.
  r.add<ForBublleMachine>("ForBublleMachine")
      .describe("The bubble machine: an item tagged Blue, Red, Purple or Green touching its trigger colours the next bubbles.")
      .field("myBubbles", &ForBublleMachine::myBubbles, "The bubbles.")
      .field("BlueColor", &ForBublleMachine::BlueColor, "The bubbles' colour after an item tagged Blue.")
      .field("RedColor", &ForBublleMachine::RedColor, "The bubbles' colour after an item tagged Red.")
      .field("PurpleColor", &ForBublleMachine::PurpleColor, "The bubbles' colour after an item tagged Purple.")
      .field("GreenColor", &ForBublleMachine::GreenColor, "The bubbles' colour after an item tagged Green.")
      .required("myBubbles", "the bubbles that take the colour")
      .check(checkBubbles);

  r.add<ForFireArea>("ForFireArea")
      .describe("The fire place: with wood in one of its places, the lighter (tagged Lighter) touching its trigger lights the fire.")
      .field("checkForChild", &ForFireArea::checkForChild, "The places where wood can lie (wood there is their child).")
      .field("HasWood", &ForFireArea::HasWood, "Wood was found in a place. Set by the game.")
      .field("CanBurn", &ForFireArea::CanBurn, "The lighter may light the fire. Set by the game.")
      .field("Fire", &ForFireArea::Fire, "The fire; it dies down when the last wood is taken out.")
      .field("fireSound", &ForFireArea::fireSound, "Loops while the fire burns; none for silence.")
      .required("checkForChild", "the places wood can lie in")
      .required("Fire", "the fire the lighter lights")
      .check(checkFire);

  // The picture is registered through a getter and a setter instead of a member pointer, so
  // reading or restoring the random choice goes through the behaviour's own methods.
  r.add<ForPaperCollision>("ForPaperCollision")
      .describe("A sheet of paper: the pencil (tagged Pencile) draws its picture in, the eraser (tagged Eraser) rubs it out.")
      .field("myChangingImages", &ForPaperCollision::myChangingImages, "The pictures; a blank sheet gets one at random.")
      .field("myRenderer", &ForPaperCollision::myRenderer, "The paper's own SpriteView.")
      .field("pencilSound", &ForPaperCollision::pencilSound,
             "A stroke heard, one after another, while the pencil draws; none for silence.")
      .field("eraserSound", &ForPaperCollision::eraserSound,
             "A stroke heard, one after another, while the eraser rubs; none for silence.")
      .randomState("picture", &ForPaperCollision::picture, &ForPaperCollision::setPicture,
                   "The picture on the sheet, drawn at random as the scene starts and by the eraser.")
      .setByGame("myRenderer")
      .check(checkPaper);
}

}  // namespace playrooms
