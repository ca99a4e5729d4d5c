/*
 * Fills a TypeRegistry with one entry per furniture component: its name, a description, its fields
 * and operations, and the rules a scene's settings must meet. registerFurnitureTypes is the way
 * in; the functions before it are helpers and checks for what a plain rule cannot express, such as
 * a referenced object that lacks a component. The checks are handed to the registry without being
 * called, so they run later, on a configured component. A check reads the component, keeps no
 * state and appends its findings to the caller's list under a field name, which has to match the
 * registered one.
 */
#include "furniture/furniture_types.h"

#include "furniture/attacher_objects.h"
#include "furniture/blink_effect.h"
#include "furniture/box_codec.h"
#include "furniture/cell_door_handler.h"
#include "furniture/key_lock.h"
#include "furniture/room_night.h"
#include "furniture/curtain_handler.h"
#include "furniture/dacing_lights.h"
#include "furniture/door_scripts.h"
#include "furniture/flip_image.h"
#include "furniture/for_handling_locker_on_reset.h"
#include "furniture/handling_sounds_of_instruments.h"
#include "furniture/hinge_machines_objects.h"
#include "furniture/line_draw.h"
#include "furniture/locker_object.h"
#include "furniture/object_generator.h"
#include "furniture/state_changer_object.h"
#include "furniture/switcher_object.h"
#include "furniture/thread_handler.h"
#include "furniture/thread_renderer.h"
#include "items/interactable.h"
#include "items/items_types.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"

namespace playrooms {

namespace {

// Names one entry of a list field for a report: "OpenStateImage" with i = 2 gives
// "OpenStateImage[2]". The number is the vector's own index, so the first entry is [0].
std::string indexed(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

// Areas behind a door: every entry filled, and each one a placing area (others are only
// switched on and off).
void checkAreaList(const std::vector<Ref<Collider>>& list, const char* field, std::vector<CheckProblem>& out) {
  for (size_t i = 0; i < list.size(); ++i) {
    // The null test comes first because the entry is dereferenced right after it; a null entry
    // adds no report in this loop. The report carries the path of the area's object, not the
    // door's, since the missing component belongs there.
    if (list[i] && !list[i]->object().getComponent<PlacingObjectData>())
      out.push_back({indexed(field, i), list[i]->object().path() + " has no PlacingObjectData: no item there is locked"});
  }
}

// A picture whose box is a hit area: it must have what the box is measured by.
void checkHitPicture(const Ref<SceneObject>& o, bool colliderBased, const std::string& field, std::vector<CheckProblem>& out) {
  // colliderBased picks the one component that counts. A picture with a Collider but no SpriteView
  // passes when it is true and is reported when it is false. A null picture is passed over, as
  // asking for the reference itself is the job of the required rules.
  if (o && (colliderBased ? !o->getComponent<Collider>() : !o->getComponent<SpriteView>())) {
    out.push_back({field, o->path() + (colliderBased ? " has no Collider" : " has no SpriteView") + " to measure the hit box by"});
  }
}

// The areas are checked for both kinds of door, because both lock what lies behind them. After
// that only the parts the chosen kind uses are examined, so pictures left on a swinging door give
// no report.
void checkLocker(const LockerObject& l, std::vector<CheckProblem>& out) {
  checkAreaList(l.arrayOfAreaUnderConsidration, "arrayOfAreaUnderConsidration", out);
  if (l.isAngleBased) {
    // This asks for a BoxCollider and not merely for a Collider: a locker that carries some other
    // shape is still reported.
    if (!l.object().getComponent<BoxCollider>())
      out.push_back({"isAngleBased", "needs a BoxCollider on the locker itself: a tap in it swings the door"});
  } else {
    // One isColliderBased switch covers the closed picture and all the open ones, so the pictures
    // of one locker cannot be measured in different ways.
    checkHitPicture(l.CloseStateImage, l.isColliderBased, "CloseStateImage", out);
    // Each open picture is a tap target of its own, so each is checked and reported by index: if
    // only the second one lacks its drawing, the single report reads OpenStateImage[1].
    for (size_t i = 0; i < l.OpenStateImage.size(); ++i)
      checkHitPicture(l.OpenStateImage[i], l.isColliderBased, indexed("OpenStateImage", i), out);
  }
}

// A clip the cloth's player must know by name, since it is played as a state of that name.
void checkClothClip(const CurtainHandler& c, const Clip& clip, const char* field, std::vector<CheckProblem>& out) {
  // A missing clip ends the check here, because everything below compares clip->name and would
  // dereference nothing.
  if (!clip) {
    out.push_back({field, "is required: the cloth plays it"});
    return;
  }
  const AnimPlayer* player = c.CurtainObject ? c.CurtainObject->getComponent<AnimPlayer>() : nullptr;
  // Without a cloth, or without an AnimPlayer on it, there is no list to search. Those gaps are
  // reported elsewhere, by the required rule and by checkCurtain; a report here would repeat the
  // same cause for both clips.
  if (!player) return;
  bool known = false;
  // A match in either list is enough, and known stays true once set. For a clip named "open",
  // states holding only "idle" leave it false, and a player clip named "open" then makes it true.
  // The comparison is by name, so a different clip object with the same name also counts.
  for (const AnimState& s : player->states) known = known || s.name == clip->name;
  // The player's list may hold empty entries; they are skipped before their name is read.
  for (const Clip& k : player->clips()) known = known || (k && k->name == clip->name);
  if (!known)
    out.push_back({field, player->object().path() + "'s AnimPlayer has no state or clip named \"" + clip->name + "\""});
}

// Two different objects may be involved: the cloth, which plays the clips, and the curtain's own
// object. Each needs an AnimPlayer, and the two tests are independent, so a curtain missing both
// gets two reports. If the cloth is the curtain's own object, one player satisfies both.
void checkCurtain(const CurtainHandler& c, std::vector<CheckProblem>& out) {
  checkAreaList(c.arrayOfAreaUnderConsidration, "arrayOfAreaUnderConsidration", out);
  // The same cloth is measured for the open and the closed box, so there is one picture to check
  // where a locker has several.
  checkHitPicture(c.CurtainObject, c.isColliderBased, "CurtainObject", out);
  // An empty CurtainObject is skipped, both to avoid dereferencing it and because the registration
  // already requires it.
  if (c.CurtainObject && !c.CurtainObject->getComponent<AnimPlayer>())
    out.push_back({"CurtainObject", c.CurtainObject->path() + " has no AnimPlayer to play the opening and closing clips"});
  if (!c.object().getComponent<AnimPlayer>())
    out.push_back({"", "needs an AnimPlayer on its own object: the curtain switches it on at start"});
  // Both clips are looked up on the cloth's player. A clip known only to the player on the
  // curtain's own object is still reported when that is another object.
  checkClothClip(c, c.OpenClip, "OpenClip", out);
  checkClothClip(c, c.CloseClip, "CloseClip", out);
}

// Both calls pass false because a door has no isColliderBased switch: its boxes come from the
// drawings, so a SpriteView is needed even where the picture also has a Collider.
void checkDoor(const DoorScripts& d, std::vector<CheckProblem>& out) {
  checkHitPicture(d.closeDoor, false, "closeDoor", out);
  checkHitPicture(d.openDoor, false, "openDoor", out);
}

// The cell's tap targets are registered as colliders in their own right, so there are no pictures
// to measure and only the areas need a closer look.
void checkCell(const CellDoorHandler& c, std::vector<CheckProblem>& out) { checkAreaList(c.AreaToEffect, "AreaToEffect", out); }

void checkSwitcher(const SwitcherObject& sw, std::vector<CheckProblem>& out) {
  if (!sw.object().getComponent<BoxCollider>())
    out.push_back({"", "needs a BoxCollider on the device itself: a press in it switches the device"});
  // s and l matter only with isBathRoom; on any other device they may point at objects without an
  // AnimPlayer, or at nothing, and no report is made.
  if (sw.isBathRoom) {
    // The loop pairs each field's registered name with the address of its reference, so a report
    // lands on the right one of the two. An empty reference is passed over, because the
    // requiredWhen rules for s and l cover it under the same condition.
    for (auto [field, ref] : {std::pair{"s", &sw.s}, std::pair{"l", &sw.l}})
      if (*ref && !(*ref)->getComponent<AnimPlayer>())
        out.push_back({field, (*ref)->path() + " has no AnimPlayer: with isBathRoom it runs while the device is on"});
  }
}

// The tests do not exclude one another, so a single pass can list everything that is missing. Only
// the list and the component belonging to the chosen kind of look are examined: clips left on a
// sprite-based prop are ignored.
void checkStateChanger(const StateChangerObject& sc, std::vector<CheckProblem>& out) {
  if (!sc.object().getComponent<Collider>())
    out.push_back({"", "needs a Collider on its own object: a press on it changes the look"});
  if (sc.isSpriteBased) {
    if (sc.arrayOfSpritesToChangeWith.empty()) out.push_back({"arrayOfSpritesToChangeWith", "is empty: a tap would show no look"});
    if (!sc.object().getComponent<SpriteView>()) out.push_back({"isSpriteBased", "needs a SpriteView on the object to show the sprites"});
  } else {
    if (sc.arrayOfAnimatioinClips.empty()) out.push_back({"arrayOfAnimatioinClips", "is empty: a tap would show no look"});
    // Animation looks are played by the clip's name, so an empty entry would be a step of the
    // cycle with nothing to name. An empty list skips this loop and has its own report above.
    for (size_t i = 0; i < sc.arrayOfAnimatioinClips.size(); ++i)
      if (!sc.arrayOfAnimatioinClips[i]) out.push_back({indexed("arrayOfAnimatioinClips", i), "is empty"});
    // The report goes under isSpriteBased, since that switch being off is what makes the
    // AnimPlayer necessary. With the switch on, the same object would need a SpriteView instead.
    if (!sc.object().getComponent<AnimPlayer>()) out.push_back({"isSpriteBased", "is off: the object needs an AnimPlayer to play the clips"});
  }
  // This applies to both kinds of look, since the clock variant hides the object's own drawing. A
  // sprite-based clock without a SpriteView is therefore reported twice, once under isSpriteBased
  // and once here, for two separate needs.
  if (sc.isClock && !sc.object().getComponent<SpriteView>())
    out.push_back({"isClock", "needs a SpriteView on the object, hidden while the clock shows"});
}

// An empty pool is no finding here, because it is allowed while isGenerateInfinite is off; the
// requiredWhen rule in the registration decides when the pool must be filled.
void checkGenerator(const ObjectGenerator& g, std::vector<CheckProblem>& out) {
  if (!g.object().getComponent<Collider>())
    out.push_back({"", "needs a Collider on its own object: a press on it hands out an item"});
  for (size_t i = 0; i < g.arrayOfObjectsHolding.size(); ++i) {
    const auto& o = g.arrayOfObjectsHolding[i];
    // Entries are judged one by one, so a pool of three whose last object has no Interactable
    // gives one report, arrayOfObjectsHolding[2]. A null entry is passed over before its path or
    // components are read.
    if (o && !o->getComponent<Interactable>())
      out.push_back({indexed("arrayOfObjectsHolding", i), o->path() + " has no Interactable to hand out"});
  }
}

// Shared by the components that draw on their own SpriteView. The empty field name marks a finding
// about the object as a whole rather than about one of its settings; why completes the sentence
// with what the sprite is needed for.
void checkOwnSprite(const Component& c, const char* why, std::vector<CheckProblem>& out) {
  if (!c.object().getComponent<SpriteView>()) out.push_back({"", std::string("needs a SpriteView on its own object: ") + why});
}

void checkLights(const DacingLights& l, std::vector<CheckProblem>& out) {
  checkOwnSprite(l, "the colours tint it", out);
  // A random pick needs at least one entry to choose from. With exactly one colour the check
  // passes, and the light simply keeps that tint.
  if (l.ColorToChange.empty()) out.push_back({"ColorToChange", "is empty: the lights need at least one colour"});
}

// The three findings are independent: a card with neither picture and no SpriteView gets all of
// them in one pass. The sprites are reported here rather than by required rules in the
// registration, so adding such rules would report each gap twice.
void checkFlip(const FlipImage& f, std::vector<CheckProblem>& out) {
  checkOwnSprite(f, "it shows the face and the back", out);
  if (!f.faceSprite) out.push_back({"faceSprite", "is required: the card shows it face up"});
  if (!f.backSprite) out.push_back({"backSprite", "is required: the card shows it at the start"});
}

void checkInstrumentHolder(const HandlingSoundsOfInstruments& h, std::vector<CheckProblem>& out) {
  // myAudio comes first and the holder's own channel is only the fallback. So when myAudio points
  // at a channel without a clip, that is reported even if the holder's own channel has one. If
  // neither exists, c is null and nothing is added, as the requiredWhen rule on myAudio covers
  // that case.
  if (const AudioChannel* c = h.myAudio ? h.myAudio.get() : h.object().getComponent<AudioChannel>(); c && !c->clip)
    out.push_back({"myAudio", c->object().path() + "'s AudioChannel has no clip: there is no music to play"});
}

// The LineView is asked for here because myThreadRenderer, the field that will hold it, is filled
// by the game at start and is still empty in the scene.
void checkThreadRenderer(const ThreadRenderer& t, std::vector<CheckProblem>& out) {
  if (!t.object().getComponent<LineView>()) out.push_back({"", "needs a LineView on its own object: it draws the thread"});
}

void checkLineDraw(const LineDraw& l, std::vector<CheckProblem>& out) {
  // The line has one position for its start and one for its end, so a count of 0 or 1 is reported
  // and 2 passes. A missing LineView is left to the required rule.
  if (l.line && l.line->positionCount() < 2) out.push_back({"line", l.line->object().path() + "'s LineView needs two positions"});
}

// Only the machine's own Collider is examined, since a drag begins on it. The chain is represented
// by its target, IK_CCD, which the registration requires.
void checkHinge(const HingeMachinesObjects& h, std::vector<CheckProblem>& out) {
  if (!h.object().getComponent<Collider>()) out.push_back({"", "needs a Collider on its own object: the child drags it there"});
}

// The item itself is checked first and the thread template after it, so a missing SpriteView is
// reported whatever state the template is in.
void checkAttacher(const AttacherObjects& a, std::vector<CheckProblem>& out) {
  if (!a.object().getComponent<SpriteView>())
    out.push_back({"", "needs a SpriteView on its own object: its width sets how far a release looks for an area"});
  // Everything below dereferences the template. When it is missing, the required rule makes the
  // report and this check ends.
  if (!a.ThreadTemplate) return;
  const ThreadRenderer* t = a.ThreadTemplate->getComponent<ThreadRenderer>();
  // The points can be looked at only if there is a ThreadRenderer, hence the else: one template
  // yields at most one of these two reports.
  if (!t) out.push_back({"ThreadTemplate", a.ThreadTemplate->path() + " has no ThreadRenderer"});
  else if (t->arrayOfThreadPoints.empty()) out.push_back({"ThreadTemplate", a.ThreadTemplate->path() + "'s ThreadRenderer has no thread points"});
  // This is tested apart from the ThreadRenderer, because a template needs both components. A bare
  // object used as a template gives two reports under ThreadTemplate, one for each.
  if (!a.ThreadTemplate->getComponent<LineView>()) out.push_back({"ThreadTemplate", a.ThreadTemplate->path() + " has no LineView"});
}

}  // namespace

// Each chain begins with add, whose builder the following calls refine, so a new component needs a
// chain here and, where a plain rule is not enough, a check above. Spellings such as
// arrayOfAnimatioinClips are the same in the member, the registered string and the check's
// reports; a rename has to change all three. Operation names can also occur in scenes, so renaming
// one reaches beyond the code.
void registerFurnitureTypes(TypeRegistry& r) {
  // The conditions follow the kind of door. A swinging door with windows off makes all three
  // requiredWhen conditions false, leaving just the BoxCollider that checkLocker asks for. A
  // picture door needs its open and closed pictures even if isWorkingIndependently is off, because
  // the conditions look at isAngleBased alone. The area list is optional, since a door that locks
  // nothing is a valid set-up.
  r.add<LockerObject>("LockerObject")
      .describe("A cupboard, oven or window door: a tap opens and closes it; while closed, items on its areas are locked.")
      .field("currentState", &LockerObject::currentState, "open or close; set by the game (closed at start), other behaviours drive it.")
      .field("ForWindows", &LockerObject::ForWindows, "Once opened the locker hides itself for good (a window that stays open).")
      .field("windows", &LockerObject::windows, "Every open also shows curtain.")
      .field("curtain", &LockerObject::curtain, "Shown when a windows locker opens; never hidden by the locker.")
      .field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration,
             "Colliders of the placing areas inside; locked, and taking nothing, while closed. Empty: the door locks nothing.")
      .field("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed, "The areas (and what is on them) are hidden while closed.")
      .field("isWorkingIndependently", &LockerObject::isWorkingIndependently,
             "The locker answers taps itself (on), or only another behaviour opens and closes it (off).")
      .field("isAngleBased", &LockerObject::isAngleBased,
             "The door swings about its vertical axis in 1 s (on), or closed and open pictures are swapped (off).")
      .field("rotationAngleY", &LockerObject::rotationAngleY, "Swinging door: its Y angle in degrees when open.")
      .field("defaultRotationY", &LockerObject::defaultRotationY, "Swinging door: its Y angle when closed; taken at start.")
      .field("stop", &LockerObject::stop, "Swinging door: a swing is running and taps wait for it; set by the game.")
      .field("OpenStateImage", &LockerObject::OpenStateImage, "Picture door: the pictures shown while open; a tap on any closes it.")
      .field("CloseStateImage", &LockerObject::CloseStateImage, "Picture door: the picture shown while closed; a tap on it opens it.")
      .field("openStateBound", &LockerObject::openStateBound, "Picture door: the hit box of each open picture, measured at start.")
      .field("closeStateBound", &LockerObject::closeStateBound, "Picture door: the hit box of the closed picture, measured at start.")
      .field("isColliderBased", &LockerObject::isColliderBased,
             "Picture door: hit boxes are the pictures' Colliders (on) or their drawings (off).")
      .field("openingSound", &LockerObject::openingSound, "Played on every open.")
      .field("closingSound", &LockerObject::closingSound, "Played on every close but the silent one at start.")
      .field("isfirst", &LockerObject::isfirst, "The silent close at start has run; set by the game.")
      .operation("OpenTheLocker", &LockerObject::OpenTheLocker,
                 "Opens the door (a swing or the open picture) and frees what lies behind it.")
      .operation("CloseTheLocker", &LockerObject::CloseTheLocker,
                 "Closes the door and locks what lies behind it; silent the first time, at scene start.")
      .operation("LockObjects", &LockerObject::LockObjects,
                 "Makes the items on the areas behind the door undraggable and hides the areas asked to hide.")
      .operation("UnlockObjects", &LockerObject::UnlockObjects,
                 "Makes the items behind the door draggable again and shows the hidden areas.")
      .requiredWhen("curtain", "with windows", [](const LockerObject& l) { return l.windows; },
                    "the object shown when the window opens")
      .requiredWhen("OpenStateImage", "with isAngleBased off", [](const LockerObject& l) { return !l.isAngleBased; },
                    "a picture door that opens could never close")
      .requiredWhen("CloseStateImage", "with isAngleBased off", [](const LockerObject& l) { return !l.isAngleBased; },
                    "its box is where a tap opens the door")
      .optional("arrayOfAreaUnderConsidration")
      .check(checkLocker);

  // myLocker is the one thing the scene has to supply, because the spot has no lock state of its
  // own to give an arriving item.
  r.add<ForHandlingLockerOnReset>("ForHandlingLockerOnReset")
      .describe("On a spot inside a locker: an item that arrives there (dropped or put back) is locked or free as the locker is.")
      .field("myLocker", &ForHandlingLockerOnReset::myLocker, "The locker this spot belongs to.")
      .field("hasChild", &ForHandlingLockerOnReset::hasChild, "An item was on the spot at the last frame; set by the game.")
      .required("myLocker", "the locker whose state items on this spot take");

  // OpenClip and CloseClip have no required rule because checkClothClip reports an empty one
  // itself; a rule here would list the same gap twice. The operations bear the same names as those
  // of LockerObject, so anything that calls a curtain's operation by name has to say
  // OpenTheLocker, not a name with curtain in it.
  r.add<CurtainHandler>("CurtainHandler")
      .describe("A curtain: a tap opens and closes the cloth with its two clips; while closed, items on its areas are locked.")
      .field("currentState", &CurtainHandler::currentState, "open or close; set by the game (closed at start).")
      .field("arrayOfAreaUnderConsidration", &CurtainHandler::arrayOfAreaUnderConsidration,
             "Colliders of the placing areas behind the curtain; locked, and taking nothing, while closed. Empty: it "
             "locks nothing.")
      .field("isToHideAlsoWhenClosed", &CurtainHandler::isToHideAlsoWhenClosed, "The areas (and what is on them) are hidden while closed.")
      .field("isWorkingIndependently", &CurtainHandler::isWorkingIndependently,
             "The curtain answers taps itself (on), or only another behaviour opens and closes it (off).")
      .field("stop", &CurtainHandler::stop, "Unused; a curtain answers every tap at once.")
      .field("CurtainObject", &CurtainHandler::CurtainObject,
             "The cloth: an AnimPlayer with both clips, and a Collider or drawing to measure the hit boxes by.")
      .field("openStateBound", &CurtainHandler::openStateBound, "Hit box while open: the cloth as the scene places it, measured at start.")
      .field("closeStateBound", &CurtainHandler::closeStateBound, "Hit box while closed: the cloth at scale one, measured at start.")
      .field("isColliderBased", &CurtainHandler::isColliderBased, "Hit boxes are the cloth's Collider (on) or its drawing (off).")
      .field("OpenClip", &CurtainHandler::OpenClip, "Played on the cloth, by its name, to open.")
      .field("CloseClip", &CurtainHandler::CloseClip, "Played on the cloth, by its name, to close.")
      .field("openingSound", &CurtainHandler::openingSound, "Played on every open.")
      .field("closingSound", &CurtainHandler::closingSound, "Played on every close but the silent one at start.")
      .field("isfirst", &CurtainHandler::isfirst, "The silent close at start has run; set by the game.")
      .operation("OpenTheLocker", &CurtainHandler::OpenTheLocker,
                 "Plays the opening clip and frees what hangs behind the curtain.")
      .operation("CloseTheLocker", &CurtainHandler::CloseTheLocker,
                 "Plays the closing clip and locks what lies behind the curtain.")
      .operation("LockObjects", &CurtainHandler::LockObjects,
                 "Makes the items behind the curtain undraggable and hides the areas asked to hide.")
      .operation("UnlockObjects", &CurtainHandler::UnlockObjects,
                 "Makes the items behind the curtain draggable again and shows the hidden areas.")
      .required("CurtainObject", "its box is where a tap works")
      .optional("arrayOfAreaUnderConsidration")
      .check(checkCurtain);

  // The two pictures are covered in two steps: required catches an empty reference, and checkDoor
  // catches an object without a drawing. istart has the role here that isfirst has for lockers and
  // curtains, so the same idea must be looked up under another name.
  r.add<DoorScripts>("DoorScripts")
      .describe("A room's exit door: a tap opens and shuts it; while open a round button leads to the next room, 2 s after its press.")
      .keptApart()
      .field("openDoor", &DoorScripts::openDoor, "The open door's look; its drawing is the hit box while open.")
      .field("closeDoor", &DoorScripts::closeDoor, "The shut door's look; its drawing is the hit box while shut, and it is shown exactly while shut.")
      .field("nextButton", &DoorScripts::nextButton, "The UI button shown while the door is open; a press leaves the room.")
      .field("nextSceneName", &DoorScripts::nextSceneName, "The build-list name of the room behind the door.")
      .field("openingSound", &DoorScripts::openingSound, "Played on every open.")
      .field("closingSound", &DoorScripts::closingSound, "Played on every close but the silent one at start.")
      .field("stop", &DoorScripts::stop, "The way out has been taken; later presses do nothing. Set by the game.")
      .field("istart", &DoorScripts::istart, "The silent close at start has run; set by the game.")
      .operation("openTheDoor", &DoorScripts::openTheDoor,
                 "Shows the open door and its next button.")
      .operation("lockTheDoor", &DoorScripts::lockTheDoor,
                 "Shows the closed door and hides the next button.")
      .operation("GoToNextScene", &DoorScripts::GoToNextScene,
                 "The next button's press: starts the change to the next room.")
      .operation("ShowAds", &DoorScripts::ShowAds,
                 "Does nothing; kept so that scenes naming it still load.")
      .required("openDoor", "its box is where a tap shuts the door")
      .required("closeDoor", "its box is where a tap opens the door")
      .required("nextButton", "the button that leads out, shown while the door is open")
      .required("nextSceneName", "the name of the room behind the door")
      .check(checkDoor);

  // The gate's two stops lie 1.55 - (-1.37) = 2.92 units apart, which at 0.5 s a slide is 5.84
  // units a second on average. Unlike a locker or a curtain, which start closed, the cell takes
  // its first state from the scene's isOpen. myCamera is marked as set by the game, so an empty
  // one in the scene is expected.
  r.add<CellDoorHandler>("CellDoorHandler")
      .describe("A cell whose gate slides open and shut in 0.5 s, with a red and a green lamp; items inside are locked while it is shut.")
      .field("OpenState", &CellDoorHandler::OpenState, "Collider shown while the cell is open; a tap in it shuts the gate.")
      .field("CloseState", &CellDoorHandler::CloseState, "Collider shown while the cell is shut; a tap in it opens the gate.")
      .field("AreaToEffect", &CellDoorHandler::AreaToEffect,
             "Colliders of the placing areas inside the cell; empty: the gate locks nothing.")
      .field("Gate", &CellDoorHandler::Gate, "The gate; slides along its local x, shut at 1.55 and open at -1.37.")
      .field("GreenLight", &CellDoorHandler::GreenLight, "Lamp shown once the gate has fully opened.")
      .field("Redight", &CellDoorHandler::Redight, "Lamp shown once the gate has fully shut.")
      .field("isOpen", &CellDoorHandler::isOpen, "The cell's state, open when on; the scene's value is the state it starts in.")
      .field("working", &CellDoorHandler::working, "The gate is sliding and taps wait; set by the game.")
      .field("myCamera", &CellDoorHandler::myCamera, "The main camera; taken by the game at start.")
      .field("OpenSound", &CellDoorHandler::OpenSound, "Played on every opening, one at scene start included.")
      .field("CloseSound", &CellDoorHandler::CloseSound, "Played on every shutting but the silent one at start.")
      .field("isFirst", &CellDoorHandler::isFirst, "The silent first shutting has run; set by the game.")
      .operation("LockCell", &CellDoorHandler::LockCell,
                 "Slides the gate shut, lights the red lamp and locks the cell's items.")
      .operation("UnlockCell", &CellDoorHandler::UnlockCell,
                 "Slides the gate open, lights the green lamp and frees the cell's items.")
      .required("OpenState", "the collider a tap on the open cell hits")
      .required("CloseState", "the collider a tap on the shut gate hits")
      .required("Gate", "the gate that slides")
      .required("GreenLight", "the lamp lit while the cell is open")
      .required("Redight", "the lamp lit while the cell is locked")
      .optional("AreaToEffect")
      .setByGame("myCamera")
      .check(checkCell);

  // All the conditions for night must hold together. With two curtains shut and the lamp on it
  // stays day; switching the lamp off makes it night, and opening either curtain ends it. Lamp and
  // stars may be missing, but without curtains nothing could bring the night on. nightAlpha is
  // bounded because it is used as an alpha.
  r.add<RoomNight>("RoomNight")
      .describe("A room that turns to night while all its curtains are shut and its lamp is off: a blue dimming and stars.")
      .field("curtains", &RoomNight::curtains, "The room's CurtainHandlers; all shut (with the lamp off) make it night.")
      .field("lamp", &RoomNight::lamp, "The room's lamp, a SwitcherObject; none lets the curtains alone decide.")
      .field("dimming", &RoomNight::dimming, "A SpriteView laid over the room (a plain dark blue); its alpha fades to nightAlpha.")
      .field("stars", &RoomNight::stars, "Shown at night only (stars in the window); empty: none.")
      .field("nightAlpha", &RoomNight::nightAlpha, "How dark the night is: the dimming's alpha at night.")
      .field("fadeSeconds", &RoomNight::fadeSeconds, "Dusk and dawn each take this long.")
      .field("nightSound", &RoomNight::nightSound, "Played as night falls; none for silence.")
      .field("daySound", &RoomNight::daySound, "Played as day breaks; none for silence.")
      .field("isNight", &RoomNight::isNight, "It is night. Set by the game.")
      .required("dimming")
      .required("curtains", "night falls when the curtains are shut")
      .optional("lamp", "stars")
      .within("nightAlpha", 0, 1);

  // The check is written in place because it concerns the lock's own object rather than a
  // registered field, and no other type shares it.
  r.add<KeyLock>("KeyLock")
      .describe("The lock of a cell's gate: a key (an item tagged keyTag) carried onto its trigger opens the shut gate, with a click.")
      .field("cell", &KeyLock::cell, "The CellDoorHandler whose gate the lock holds shut.")
      .field("keyTag", &KeyLock::keyTag, "The tag of the items that open the lock.")
      .field("unlockSound", &KeyLock::unlockSound, "Played as the key turns; none for silence.")
      .required("cell")
      .check([](const KeyLock& k, std::vector<CheckProblem>& out) {
        const Collider* own = k.object().getComponent<Collider>();
        // A missing collider and a solid one lead to the same report. The null test has to stand
        // first, as isTrigger is called on the result.
        if (!own || !own->isTrigger()) out.push_back({"", "needs a trigger Collider on its own object: the key touches it there"});
      });

  // Two switches make four kinds of device, and arrayOfParticleSystems is required for just one of
  // them: effects on and looping off, where the first effect's duration sets the sound's length.
  // With looping on, or with objects instead of effects, the list may be empty. s and l are both
  // needed with isBathRoom, obj only with iscafe. touchCount is an on/off mark here, while in
  // StateChangerObject the field of that name selects a look.
  r.add<SwitcherObject>("SwitcherObject")
      .describe("A device a press switches on and off (lamp, tap, shower, radio, fan, drinks machine); needs a BoxCollider.")
      .field("isParticleSystemBased", &SwitcherObject::isParticleSystemBased,
             "Plays particle effects (on), or shows and hides objects (off).")
      .field("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn,
             "Objects shown or hidden, each flipped, on every switching; empty: none.")
      .field("isAlreadyOn", &SwitcherObject::isAlreadyOn,
             "The device starts on (its look and effects already running in the scene); the first press switches it off.")
      .field("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems,
             "Effects that play while on; for a one-shot device the first one's duration times the sound. Empty: none.")
      .field("isParticleLoopBased", &SwitcherObject::isParticleLoopBased,
             "Effects: on and off (on) or one burst per press (off). Objects: the sound loops while on (on) or clicks once per press (off).")
      .field("tappingSound", &SwitcherObject::tappingSound, "The device's sound.")
      .field("audioSourceObject", &SwitcherObject::audioSourceObject,
             "The device's own channel: the AudioChannel on it, or one the game adds (looping, volume 0.3).")
      .field("touchCount", &SwitcherObject::touchCount, "The device is off and the next press turns it on; kept by the game.")
      .field("isTapped", &SwitcherObject::isTapped, "A press has switched it; from then on it restores its sound when shown again.")
      .field("isBathRoom", &SwitcherObject::isBathRoom, "Looping object mode: the AnimPlayers of s and l run while on.")
      .field("iscafe", &SwitcherObject::iscafe, "Effects mode: the cup standing on obj fills while the machine is on.")
      .field("s", &SwitcherObject::s, "Bathroom: an object with an AnimPlayer that runs while on.")
      .field("l", &SwitcherObject::l, "Bathroom: a second object with an AnimPlayer that runs while on.")
      .field("obj", &SwitcherObject::obj, "Café: the spot under the machine; its first child is the cup.")
      .operation("SetAnimOff", &SwitcherObject::SetAnimOff,
                 "Switches the device's animation off (a filled cup calls it).")
      .operation("CustomCallFromOthers", &SwitcherObject::CustomCallFromOthers,
                 "Switches the device as a tap would, for other objects to call.")
      .operation("TurnOffSoundAfterTime", &SwitcherObject::TurnOffSoundAfterTime,
                 "Silences the device's channel after the given seconds.")
      .requiredWhen("arrayOfParticleSystems", "with isParticleSystemBased and isParticleLoopBased off",
                    [](const SwitcherObject& sw) { return sw.isParticleSystemBased && !sw.isParticleLoopBased; },
                    "the first effect's duration times a one-shot device's sound")
      .requiredWhen("s", "with isBathRoom", [](const SwitcherObject& sw) { return sw.isBathRoom; },
                    "an object with an AnimPlayer that runs while the device is on")
      .requiredWhen("l", "with isBathRoom", [](const SwitcherObject& sw) { return sw.isBathRoom; },
                    "an object with an AnimPlayer that runs while the device is on")
      .requiredWhen("obj", "with iscafe", [](const SwitcherObject& sw) { return sw.iscafe; },
                    "the spot under the machine where the cup stands")
      .optional("arrayOfToTurnOn")
      .setByGame("audioSourceObject")
      .check(checkSwitcher);

  // touchCount picks a look from the list, so a negative value would name none and is ruled out by
  // atLeast. The three fields marked setByGame may be empty in the scene; for the sprite view and
  // the animation player, checkStateChanger looks for the component on the object instead of
  // reading the field.
  r.add<StateChangerObject>("StateChangerObject")
      .describe("A prop a tap steps through a cycle of looks (sprites or animation states), with a one-shot or an on/off loop sound; needs a Collider.")
      .field("isSpriteBased", &StateChangerObject::isSpriteBased, "The looks are sprites (on) or animation states named like the clips (off).")
      .field("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith, "Sprite looks, in the order taps show them.")
      .field("mySpriteView", &StateChangerObject::mySpriteView, "The object's own SpriteView; taken by the game at start.")
      .field("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips, "Animation looks: each tap plays the state named like the next clip.")
      .field("myAnimator", &StateChangerObject::myAnimator, "The object's own AnimPlayer; taken by the game at start.")
      .field("tappingSound", &StateChangerObject::tappingSound, "The tap sound: a one-shot on the shared effect channel, or the loop with isLopping.")
      .field("isLopping", &StateChangerObject::isLopping, "The sound loops on the object's own channel; taps switch it on and off.")
      .field("isClock", &StateChangerObject::isClock, "While the loop plays, clock is shown and the object's own drawing hidden.")
      .field("clock", &StateChangerObject::clock, "The clock object of the clock variant.")
      .field("myAudio", &StateChangerObject::myAudio, "The object's own channel; the one on it, or one the game adds (looping, volume 0.3).")
      .field("isPlaying", &StateChangerObject::isPlaying, "The loop sound is playing; set by the game.")
      .field("touchCount", &StateChangerObject::touchCount, "The look the next tap shows; the scene's value starts the cycle there.")
      .field("isFirstTime", &StateChangerObject::isFirstTime, "A tap has happened; from then on the look and sound come back when shown again.")
      .atLeast("touchCount", 0)
      .requiredWhen("clock", "with isClock", [](const StateChangerObject& sc) { return sc.isClock; },
                    "the object shown while the sound plays")
      .setByGame("mySpriteView", "myAnimator", "myAudio")
      .check(checkStateChanger);

  // A drop point is needed in three of the four combinations. With isObjectPickWhenClick on and
  // isGenerateInfinite off, the condition is false || true, so it is still required; only with
  // both on is it false || false. poolHidden is reached through a getter and a setter where the
  // other entries use member pointers.
  r.add<ObjectGenerator>("ObjectGenerator")
      .describe("Hands out the next item of its pool on every tap, dropped from a point or put into the finger; needs a Collider.")
      .field("arrayOfObjectsHolding", &ObjectGenerator::arrayOfObjectsHolding, "The pool of items, in hand-out order.")
      .field("isObjectToHideAutoAtStart", &ObjectGenerator::isObjectToHideAutoAtStart, "The pool items are hidden at start until handed out.")
      .field("currentIndexToActive", &ObjectGenerator::currentIndexToActive, "The pool item the next tap hands out; kept by the game.")
      .field("instantiationPoint", &ObjectGenerator::instantiationPoint, "Where a handed-out item drops from when it is not put into the finger.")
      .field("isGenerateInfinite", &ObjectGenerator::isGenerateInfinite,
             "After the last item start again at the first (on), or hand out the items come back under the generator (off).")
      .field("isObjectPickWhenClick", &ObjectGenerator::isObjectPickWhenClick,
             "The new item goes under the finger and is carried at once; if it cannot be picked up it drops.")
      .field("tappingSound", &ObjectGenerator::tappingSound, "Played on every tap that is answered.")
      .atLeast("currentIndexToActive", 0)
      .state("poolHidden", &ObjectGenerator::poolHidden, &ObjectGenerator::setPoolHidden,
             "The pool was hidden in the first frame.")
      .requiredWhen("arrayOfObjectsHolding", "with isGenerateInfinite",
                    [](const ObjectGenerator& g) { return g.isGenerateInfinite; }, "the items handed out in turn")
      .requiredWhen("instantiationPoint", "unless isObjectPickWhenClick and isGenerateInfinite are both on",
                    [](const ObjectGenerator& g) { return !g.isObjectPickWhenClick || !g.isGenerateInfinite; },
                    "where a handed-out item is dropped from")
      .check(checkGenerator);

  // There is no required rule for ColorToChange, because checkLights reports the empty list
  // itself, with its own wording.
  r.add<DacingLights>("DacingLights")
      .describe("A light whose tint changes to a random colour of its list every 0.5 to 1 s; needs a SpriteView.")
      .field("ColorToChange", &DacingLights::ColorToChange, "The colours picked from at random; at least one.")
      .ambient()
      .check(checkLights);

  // checkOwnSprite takes an extra argument, the reason shown in the report, so it cannot be passed
  // to check directly; the lambda supplies that text.
  r.add<BlinkEffect>("BlinkEffect")
      .describe("A sprite that vanishes and comes back at random, each state lasting 0 to 1 s; shown plain white.")
      .field("time", &BlinkEffect::time, "The last random wait in seconds; set by the game.")
      .ambient()
      .check([](const BlinkEffect& b, std::vector<CheckProblem>& out) { checkOwnSprite(b, "it blinks", out); });

  // At no more than 10 degrees a frame, the half turn from edge-on to edge-on takes at least 180 /
  // 10 = 18 frames, and a full turn at least 36. rend may be empty in the scene, since checkFlip
  // asks for the SpriteView it is taken from.
  r.add<FlipImage>("FlipImage")
      .describe("A card that turns about its vertical axis for ever, face and back in turn, 10 degrees a frame at most.")
      .field("rend", &FlipImage::rend, "The card's own SpriteView; taken by the game at start.")
      .field("faceSprite", &FlipImage::faceSprite, "The face, shown from edge-on to edge-on every other turn.")
      .field("backSprite", &FlipImage::backSprite, "The back, shown at the start.")
      .field("facedUp", &FlipImage::facedUp, "The face is showing; set by the game.")
      .setByGame("rend")
      .ambient()
      .check(checkFlip);

  // The condition on myAudio depends on what the object carries, not on a switch. If the holder
  // has its own AudioChannel, myAudio may stay empty; if it has none, myAudio must be set.
  // checkInstrumentHolder then looks at whichever channel results and asks for its clip.
  r.add<HandlingSoundsOfInstruments>("HandlingSoundsOfInstruments")
      .describe("A holder that plays its music while an instrument stands on it (a child node) and the Music setting is on.")
      .field("myAudio", &HandlingSoundsOfInstruments::myAudio, "The channel with the music; empty: the holder's own AudioChannel.")
      .field("hasChild", &HandlingSoundsOfInstruments::hasChild, "An instrument stood on the holder at the last frame; set by the game.")
      .field("isPlayOnAwake", &HandlingSoundsOfInstruments::isPlayOnAwake,
             "The music runs from the start and is only faded in and out (on), or is started and stopped (off).")
      .requiredWhen("myAudio", "when the holder has no AudioChannel of its own",
                    [](const HandlingSoundsOfInstruments& h) { return !h.object().getComponent<AudioChannel>(); },
                    "the channel that plays the music")
      .check(checkInstrumentHolder);

  // The scene supplies only the points. length and myThreadRenderer are filled at start, so a
  // value entered for them in the scene does not decide what is drawn.
  r.add<ThreadRenderer>("ThreadRenderer")
      .describe("Draws a thread through its points every frame on the LineView of its object.")
      .field("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints, "The thread's points, first to last.")
      .field("myThreadRenderer", &ThreadRenderer::myThreadRenderer, "The object's own LineView; taken by the game at start.")
      .field("length", &ThreadRenderer::length, "The number of points; set by the game at start.")
      .required("arrayOfThreadPoints", "the points the thread runs through")
      .setByGame("myThreadRenderer")
      .check(checkThreadRenderer);

  // A name and a description are all there is to register: the thread lines are found by their
  // tag, so the scene has no reference to fill in.
  r.add<ThreadHandler>("ThreadHandler")
      .describe("A press on it lifts every thread line of the scene (objects tagged Thread) to the drag layer, for good; needs a Collider.");

  // The ends behave differently: moving StartingPoint after the start leaves the line where it
  // was, while moving EndingPoint drags the line's end along.
  r.add<LineDraw>("LineDraw")
      .describe("A straight line from a start taken once at start to an end it follows every frame.")
      .field("line", &LineDraw::line, "The LineView drawn, with two positions.")
      .field("StartingPoint", &LineDraw::StartingPoint, "The line's start, read once at start.")
      .field("EndingPoint", &LineDraw::EndingPoint, "The line's end, followed every frame.")
      .required("line", "the LineView drawn")
      .required("StartingPoint", "where the line starts")
      .required("EndingPoint", "the point the line's end follows")
      .check(checkLineDraw);

  // The sign of offset matters when using it: with the machine at (5, 2) and the chain target at
  // (3, 1) at the press, it is (2, 1), pointing from the target to the machine. The three fields
  // set by the game are working values of the drag, so the scene need only name the target and, if
  // the machine should turn, a focus point.
  r.add<HingeMachinesObjects>("HingeMachinesObjects")
      .describe("A jointed machine the child drags: the drag moves the target of its CCD hinge chain; needs a Collider.")
      .field("offset", &HingeMachinesObjects::offset, "The machine's position minus the chain target's at the press; set by the game.")
      .field("curScreenPoint", &HingeMachinesObjects::curScreenPoint, "The finger at the last drag frame, screen pixels; set by the game.")
      .field("curPosition", &HingeMachinesObjects::curPosition, "Where the chain target was put at the last drag frame; set by the game.")
      .field("IK_CCD", &HingeMachinesObjects::IK_CCD, "The target node of the CCD solver's chain.")
      .field("focusPoint", &HingeMachinesObjects::focusPoint, "The machine turns to face it while dragged; empty: it does not turn.")
      .required("IK_CCD", "the target of the hinge chain that the drag moves")
      .optional("focusPoint")
      .check(checkHinge);

  {
    // The builder is kept in a variable because two builders work on this entry, one for the
    // item's fields and one for the thread's. The surrounding braces limit both to this block.
    TypeBuilder<AttacherObjects> threaded = r.add<AttacherObjects>("AttacherObjects");
    // A second builder is opened on the entry just added, typed for Interactable so that
    // addInteractableFields accepts it. The add has to come first: the lookup is by name and its
    // result is dereferenced at once. The string must therefore equal the one given to add, and
    // the cast lets the builder write to what find returns.
    TypeBuilder<Interactable> asItem(const_cast<TypeInfo&>(*r.find("AttacherObjects")));
    // The fields shared with ordinary items come from one function, so a field added there also
    // appears on threaded items without a change here.
    addInteractableFields(asItem);
    // The rest goes through the first builder, whose member pointers belong to AttacherObjects.
    // threadUsing and endPoint refer to the copy made when the item is enabled, so they are empty
    // in the scene and marked as set by the game; ThreadTemplate is what the scene has to provide
    // in their place.
    threaded.describe("A threaded item: its thread runs from an anchor to the item; let go, it lands on one of its own areas or slides home.")
        .field("startingStaticPoint", &AttacherObjects::startingStaticPoint, "The thread's fixed anchor.")
        .field("endingMovingPoint", &AttacherObjects::endingMovingPoint, "Where the thread ends on the item, as a rule a child of it.")
        .field("ThreadTemplate", &AttacherObjects::ThreadTemplate, "An object with a ThreadRenderer and a LineView, copied each time the item is enabled.")
        .field("threadMaterial", &AttacherObjects::threadMaterial, "Optional material of the thread line.")
        .field("threadColor", &AttacherObjects::threadColor, "The thread's colour, the same all along.")
        .field("threadWidth", &AttacherObjects::threadWidth, "The thread's width, world units.")
        .field("threadUsing", &AttacherObjects::threadUsing, "The thread of the current copy; set by the game.")
        .field("endPoint", &AttacherObjects::endPoint, "The last point of the current copy's thread; set by the game.")
        .field("initialPosition", &AttacherObjects::initialPosition, "The local position it slides back to; taken at start.")
        .operation("ResetAttacherObject", &AttacherObjects::ResetAttacherObject, "Sends the item home along its thread in 0.25 s.")
        .required("startingStaticPoint", "the thread's fixed anchor")
        .required("endingMovingPoint", "where the thread ends on the item")
        .required("ThreadTemplate", "the thread line copied for the item")
        .setByGame("threadUsing", "endPoint")
        .check(checkAttacher);
  }
}

}  // namespace playrooms
