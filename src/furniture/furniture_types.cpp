#include "furniture/furniture_types.h"

#include "furniture/box_codec.h"
#include "furniture/curtain_handler.h"
#include "furniture/for_handling_locker_on_reset.h"
#include "furniture/locker_object.h"
#include "items/placing_object_data.h"
#include "platform/anim/anim_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"

namespace playrooms {

namespace {

std::string indexed(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

// Areas behind a door: every entry filled, and each one a placing area (others are only
// switched on and off).
void checkAreaList(const std::vector<Ref<Collider>>& list, const char* field, std::vector<CheckProblem>& out) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) out.push_back({indexed(field, i), "is empty"});
    else if (!list[i]->object().getComponent<PlacingObjectData>())
      out.push_back({indexed(field, i), list[i]->object().path() + " has no PlacingObjectData: no item there is locked"});
  }
}

// A picture whose box is a hit area: it must have what the box is measured by.
void checkHitPicture(const Ref<SceneObject>& o, bool colliderBased, const std::string& field, std::vector<CheckProblem>& out) {
  if (!o) {
    out.push_back({field, "is required: its box is where a tap works"});
  } else if (colliderBased ? !o->getComponent<Collider>() : !o->getComponent<SpriteView>()) {
    out.push_back({field, o->path() + (colliderBased ? " has no Collider" : " has no SpriteView") + " to measure the hit box by"});
  }
}

void checkLocker(const LockerObject& l, std::vector<CheckProblem>& out) {
  checkAreaList(l.arrayOfAreaUnderConsidration, "arrayOfAreaUnderConsidration", out);
  if (l.isAngleBased) {
    if (!l.object().getComponent<BoxCollider>())
      out.push_back({"isAngleBased", "needs a BoxCollider on the locker itself: a tap in it swings the door"});
  } else {
    checkHitPicture(l.CloseStateImage, l.isColliderBased, "CloseStateImage", out);
    for (size_t i = 0; i < l.OpenStateImage.size(); ++i)
      checkHitPicture(l.OpenStateImage[i], l.isColliderBased, indexed("OpenStateImage", i), out);
    if (l.OpenStateImage.empty()) out.push_back({"OpenStateImage", "is empty: an image-mode locker that opens could never close"});
  }
  if (l.windows && !l.curtain) out.push_back({"curtain", "is required with windows: the object shown when the window opens"});
}

// A clip the cloth's player must know by name, since it is played as a state of that name.
void checkClothClip(const CurtainHandler& c, const Clip& clip, const char* field, std::vector<CheckProblem>& out) {
  if (!clip) {
    out.push_back({field, "is required: the cloth plays it"});
    return;
  }
  const AnimPlayer* player = c.CurtainObject ? c.CurtainObject->getComponent<AnimPlayer>() : nullptr;
  if (!player) return;
  bool known = false;
  for (const AnimState& s : player->states) known = known || s.name == clip->name;
  for (const Clip& k : player->clips()) known = known || (k && k->name == clip->name);
  if (!known)
    out.push_back({field, player->object().path() + "'s AnimPlayer has no state or clip named \"" + clip->name + "\""});
}

void checkCurtain(const CurtainHandler& c, std::vector<CheckProblem>& out) {
  checkAreaList(c.arrayOfAreaUnderConsidration, "arrayOfAreaUnderConsidration", out);
  checkHitPicture(c.CurtainObject, c.isColliderBased, "CurtainObject", out);
  if (c.CurtainObject && !c.CurtainObject->getComponent<AnimPlayer>())
    out.push_back({"CurtainObject", c.CurtainObject->path() + " has no AnimPlayer to play the opening and closing clips"});
  if (!c.object().getComponent<AnimPlayer>())
    out.push_back({"", "needs an AnimPlayer on its own object: the curtain switches it on at start"});
  checkClothClip(c, c.OpenClip, "OpenClip", out);
  checkClothClip(c, c.CloseClip, "CloseClip", out);
}

void checkHolder(const ForHandlingLockerOnReset& h, std::vector<CheckProblem>& out) {
  if (!h.myLocker) out.push_back({"myLocker", "is required: the locker whose state items on this holder take"});
}

}  // namespace

void registerFurnitureTypes(TypeRegistry& r) {
  r.add<LockerObject>("LockerObject")
      .describe("A cupboard, oven or window door: a tap opens and closes it; while closed, items on its areas are locked.")
      .field("currentState", &LockerObject::currentState, "open or close; set by the game (closed at start), other behaviours drive it.")
      .field("ForWindows", &LockerObject::ForWindows, "Once opened the locker hides itself for good (a window that stays open).")
      .field("windows", &LockerObject::windows, "Every open also shows curtain.")
      .field("curtain", &LockerObject::curtain, "Shown when a windows locker opens; never hidden by the locker.")
      .field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration,
             "Colliders of the placing areas inside; locked, and taking nothing, while closed.")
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
      .operation("OpenTheLocker", &LockerObject::OpenTheLocker)
      .operation("CloseTheLocker", &LockerObject::CloseTheLocker)
      .operation("LockObjects", &LockerObject::LockObjects)
      .operation("UnlockObjects", &LockerObject::UnlockObjects)
      .check(checkLocker);

  r.add<ForHandlingLockerOnReset>("ForHandlingLockerOnReset")
      .describe("On a spot inside a locker: an item that arrives there (dropped or put back) is locked or free as the locker is.")
      .field("myLocker", &ForHandlingLockerOnReset::myLocker, "The locker this spot belongs to (required).")
      .field("hasChild", &ForHandlingLockerOnReset::hasChild, "An item was on the spot at the last frame; set by the game.")
      .check(checkHolder);

  r.add<CurtainHandler>("CurtainHandler")
      .describe("A curtain: a tap opens and closes the cloth with its two clips; while closed, items on its areas are locked.")
      .field("currentState", &CurtainHandler::currentState, "open or close; set by the game (closed at start).")
      .field("arrayOfAreaUnderConsidration", &CurtainHandler::arrayOfAreaUnderConsidration,
             "Colliders of the placing areas behind the curtain; locked, and taking nothing, while closed.")
      .field("isToHideAlsoWhenClosed", &CurtainHandler::isToHideAlsoWhenClosed, "The areas (and what is on them) are hidden while closed.")
      .field("isWorkingIndependently", &CurtainHandler::isWorkingIndependently,
             "The curtain answers taps itself (on), or only another behaviour opens and closes it (off).")
      .field("stop", &CurtainHandler::stop, "Unused; a curtain answers every tap at once.")
      .field("CurtainObject", &CurtainHandler::CurtainObject,
             "The cloth (required): an AnimPlayer with both clips, and a Collider or drawing to measure the hit boxes by.")
      .field("openStateBound", &CurtainHandler::openStateBound, "Hit box while open: the cloth as the scene places it, measured at start.")
      .field("closeStateBound", &CurtainHandler::closeStateBound, "Hit box while closed: the cloth at scale one, measured at start.")
      .field("isColliderBased", &CurtainHandler::isColliderBased, "Hit boxes are the cloth's Collider (on) or its drawing (off).")
      .field("OpenClip", &CurtainHandler::OpenClip, "Played on the cloth, by its name, to open.")
      .field("CloseClip", &CurtainHandler::CloseClip, "Played on the cloth, by its name, to close.")
      .field("openingSound", &CurtainHandler::openingSound, "Played on every open.")
      .field("closingSound", &CurtainHandler::closingSound, "Played on every close but the silent one at start.")
      .field("isfirst", &CurtainHandler::isfirst, "The silent close at start has run; set by the game.")
      .operation("OpenTheLocker", &CurtainHandler::OpenTheLocker)
      .operation("CloseTheLocker", &CurtainHandler::CloseTheLocker)
      .operation("LockObjects", &CurtainHandler::LockObjects)
      .operation("UnlockObjects", &CurtainHandler::UnlockObjects)
      .check(checkCurtain);
}

}  // namespace playrooms
