/*
 * Makes the touch, camera and sound behaviours known by name to the type registry, and some of
 * their running state readable from outside. registerInputTypes hands over each type with its
 * fields, operations and checks; the checks append to a list of problems instead of throwing, so
 * several can be reported together. It then adds press blocks and statics, whose lambdas capture
 * nothing and read the state of whichever World they are given. Call lists in scene files use the
 * component and operation names given here, so renaming one breaks the scenes that call it.
 */
#include "input/input_types.h"

#include "input/action_handler.h"
#include "input/call_list.h"
#include "input/camera_controller.h"
#include "input/game_manager.h"
#include "input/main_script.h"
#include "input/sound_manager.h"
#include "input/touch_claims.h"
#include "input/touch_controller.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/press_blocks.h"
#include "platform/core/statics.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {
// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ClaimHolds gains one. The "?" after it is reached only by a value outside the four cases.
const char* holdsName(ClaimHolds holds) {
  switch (holds) {
    case ClaimHolds::nothing: return "nothing";
    case ClaimHolds::panning: return "panning";
    case ClaimHolds::pickUps: return "pick-ups";
    case ClaimHolds::both: return "both";
  }
  return "?";
}

// Who holds which touch, for the dump: [{owner, type, finger, holds, purpose}, ...].
json describeClaims(const TouchClaims& claims) {
  // Made an array up front: a default json is null, and with no claims it would stay null instead
  // of [].
  json out = json::array();
  for (const TouchClaims::Entry& e : claims.entries())
    out.push_back({{"owner", e.owner->object().path()},
                   {"type", e.owner->typeName()},
                   {"finger", e.finger},
                   {"holds", holdsName(e.holds)},
                   {"purpose", e.purpose}});
  return out;
}


// CameraController::SetCameraRelatedSettings measures this sprite for the pan limits and throws
// when it is missing. An unset bgTransform is passed over here, because the registration lists it
// as required; testing it first also keeps the dereference valid.
void requireMainScriptSetUp(const MainScript& m, std::vector<CheckProblem>& out) {
  if (m.bgTransform && !m.bgTransform->object().getComponent<SpriteView>()) {
    out.push_back({"bgTransform", m.bgTransform->object().path() + " has no SpriteView to measure the scene by"});
  }
}

// CameraController::start takes the Camera from its own object and at once reads its half width,
// so a camera elsewhere in the scene does not serve.
void requireCamera(const CameraController& c, std::vector<CheckProblem>& out) {
  if (!c.object().getComponent<Camera>()) out.push_back({"", "needs a Camera on the same object to pan"});
}

// The two findings are independent, so one handler can get both. isDragable governs the drag list
// alone, so press and release calls need no such test.
void checkActionHandler(const ActionHandler& h, std::vector<CheckProblem>& out) {
  if (!h.isDragable && !h.OnMouseDrag.empty())
    out.push_back({"OnMouseDrag", "has calls but isDragable is off: they never run"});
  // A template leaves the controller to the scene that places it.
  if (!h.object().world().findComponent<TouchController>(true))
    out.push_back({"", "needs a TouchController in the scene (on the camera): nothing presses this object", true});
}

}  // namespace

void registerInputTypes(TypeRegistry& r) {
  // The camera controller comes as a companion and depends on this type: its start reads
  // bgTransform through the MainScript instance and works out the pan limits from it.
  r.add<MainScript>("MainScript")
      .describe("The scene's touch dispatcher: turns the first finger into begin, move and end for the room's behaviours. "
                "Put it on the camera; it brings the camera controller and the item mover along (list them only to set "
                "their fields).")
      .field("multiTouch", &MainScript::multiTouch, "Whether the device reports more than one finger in this scene.")
      .field("bgTransform", &MainScript::bgTransform,
             "The scene's background; its drawing's height bounds dragging and its width the camera's pan.")
      .field("minimumSortingOrderForScene", &MainScript::minimumSortingOrderForScene,
             "The sorting order of the farthest-back item when items on the floor are restacked.")
      .companion<CameraController>()
      .required("bgTransform")
      .check(requireMainScriptSetUp);
  // The two limits are results: SetCameraRelatedSettings overwrites them at start and when the
  // view's aspect changes, so values from a scene file do not last. A background 20 wide centred
  // on x 0, seen with a half width of 5, gives -10 + 5 = -5 and 10 - 5 = 5. OnTouchEnded clears
  // onTouchMove, so after a call the pan stays ended until the next press.
  r.add<CameraController>("CameraController")
      .describe("Slides the view sideways when the child drags on an empty part of the room, never past the background.")
      .field("minimum_CameraX", &CameraController::minimum_CameraX, "Leftmost camera x; worked out from the background at start.")
      .field("maximum_CameraX", &CameraController::maximum_CameraX, "Rightmost camera x; worked out from the background at start.")
      .field("TouchStartingPosition", &CameraController::TouchStartingPosition, "Where the finger went down (screen pixels); set while panning.")
      .field("currentTouchPosition", &CameraController::currentTouchPosition, "Where the finger is now (screen pixels); set while panning.")
      .field("CameraStartingPostion", &CameraController::CameraStartingPostion, "The camera's position when the pan began; set while panning.")
      .field("onTouchMove", &CameraController::onTouchMove, "A pan is in progress.")
      .operation("SetCameraRelatedSettings", &CameraController::SetCameraRelatedSettings,
                 "Works out how far the camera may pan from the background's width and the screen.")
      .operation("OnSceneChange", &CameraController::OnSceneChange,
                 "Takes the new scene's background from its MainScript and works out the pan limits again.")
      .operation("OnTouchEnded", &CameraController::OnTouchEnded,
                 "Ends the current pan.")
      .check(requireCamera);
  // Both channels are required, the clips are not. Of the methods, only the two registered as
  // operations can be called by name from a button or a call list.
  r.add<SoundManager>("SoundManager")
      .describe("The scene's shared sound player: one channel for overlapping effects, one for a single loop, and the shared clips.")
      .field("effectSource", &SoundManager::effectSource, "The AudioChannel for one-shot effects; effects on it overlap.")
      .field("loopSource", &SoundManager::loopSource, "The AudioChannel for the one looping sound.")
      .field("buttonClick", &SoundManager::buttonClick, "The click of menu and panel buttons.")
      .field("SelectClick", &SoundManager::SelectClick, "The click of a scene-choice button.")
      .field("hitPSEffect", &SoundManager::hitPSEffect, "Played together with every cheer.")
      .field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps, "Spoken cheers; one is chosen at random.")
      .operation("StopLoop", &SoundManager::StopLoop,
                 "Stops the shared loop and clears its clip.")
      .operation("PlayCherUp", &SoundManager::PlayCherUp,
                 "Plays a random cheer and the hit effect over whatever plays.")
      .required("effectSource")
      .required("loopSource");

  // An ActionHandler asks for no frame calls and does nothing by itself; this controller drives
  // it, which is why checkActionHandler looks for one in the scene.
  r.add<TouchController>("TouchController")
      .describe("Presses, holds and releases objects that carry an ActionHandler: the topmost drawn one under the finger. "
                "Put one on the camera of a room that has such objects.")
      .field("SelectedItem", &TouchController::SelectedItem, "The object pressed and not yet released.")
      .setByGame("SelectedItem");
  r.add<ActionHandler>("ActionHandler")
      .describe("What an object does when the TouchController presses, holds and releases it: lists of operations called by name.")
      .field("isDragable", &ActionHandler::isDragable, "The OnMouseDrag calls run every frame while the object is held.")
      .field("OnMouseDown", &ActionHandler::OnMouseDown,
             "Calls run when the object is pressed, each {target, component, operation, argument} like a button listener.")
      .field("OnMouseDrag", &ActionHandler::OnMouseDrag, "Calls run every frame the object is held, when isDragable is on.")
      .field("OnMouseUp", &ActionHandler::OnMouseUp, "Calls run when the finger lifts after pressing the object.")
      .check(checkActionHandler);
  // Run receives the event's argument and compares it with listName: with lists named "handOut"
  // and "putBack" on one object, Run with "handOut" sets off the first alone.
  r.add<CallList>("CallList")
      .describe("A named list of calls that a clip event or a button runs by name: it passes an event of its object's clip on to "
                "other objects. Several may sit on one object, each with its own name.")
      .field("listName", &CallList::listName, "The name that runs this list: the argument of the event or call of Run.")
      .field("calls", &CallList::calls,
             "Calls run in order, each {target, component, operation, argument} like a button listener.")
      .required("listName")
      .operation("Run", &CallList::Run, "Runs the calls when the argument is this list's listName; the other lists ignore it.");

  // Nearly every touch handler returns while these hold: a full-screen UI covers the scene.
  PressBlocks::add("GameManager.ForUI", [](World& w) {
    return GameManager::Instance(w).ForUI
               ? std::string("GameManager.ForUI is set (a full-screen UI covers the room: the opening or closing "
                             "cover, the settings, a panel)")
               : std::string();
  });
  // GameManager::sceneCovered joins this flag and ForUI into one answer; here each has its own
  // entry, so the text tells which of them holds. A flag added to sceneCovered needs an entry here
  // too.
  PressBlocks::add("GameManager.ForMiniGame", [](World& w) {
    return GameManager::Instance(w).ForMiniGame ? std::string("GameManager.ForMiniGame is set (a full-screen game covers the room)")
                                                : std::string();
  });
  // GameManager::Instance creates the record on first use, so a read before the game has touched
  // it gives false or 0. The json(...) makes each lambda return a json value, whether the member
  // is a bool or an int.
  Statics::add("GameManager", "ForUI", [](World& w) { return json(GameManager::Instance(w).ForUI); });
  Statics::add("GameManager", "ForMiniGame", [](World& w) { return json(GameManager::Instance(w).ForMiniGame); });
  Statics::add("GameManager", "ForPause", [](World& w) { return json(GameManager::Instance(w).ForPause); });
  Statics::add("GameManager", "ForEscape", [](World& w) { return json(GameManager::Instance(w).ForEscape); });
  Statics::add("GameManager", "ForTutorial", [](World& w) { return json(GameManager::Instance(w).ForTutorial); });
  Statics::add("GameManager", "SelectedLevel", [](World& w) { return json(GameManager::Instance(w).SelectedLevel); });
  Statics::add("GameManager", "ads", [](World& w) { return json(GameManager::Instance(w).ads); });
  Statics::add("GameManager", "loading", [](World& w) { return json(GameManager::Instance(w).loading); });
  // Worked out from the claims at each read, not stored. A plain pan shows the difference from the
  // next entry: its own claim holds "nothing" with the purpose "pan", so it is listed under claims
  // while stop stays false; a claim that holds panning turns stop true.
  Statics::add("CameraController", "stop", [](World& w) { return json(CameraController::stop(w)); });
  Statics::add("TouchClaims", "claims", [](World& w) { return describeClaims(TouchClaims::of(w)); });
  Statics::add("TouchController", "IsStop", [](World& w) { return json(TouchController::shared(w).IsStop); });
  Statics::add("MainScript", "maxHeightFromCenter",
               [](World& w) { return json(MainScript::shared(w).maxHeightFromCenter); });
}

}  // namespace playrooms
