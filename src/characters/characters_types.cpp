/*
 * Describes the character side of the game to the type registry: characters, their bar, clothes,
 * paired pieces and held-item behaviours, with their fields, operations, rules and set-up checks.
 * registerCharacterTypes is the way in; it hands the check functions to the builders, and each
 * check takes its component as const and appends what it finds to a list, so several problems can
 * come out of one run. Kinds of item go through addItemKind, which writes the Interactable fields
 * into the same entry as the kind's own. The checks mirror what the running code relies on, such
 * as the voice draw, the hand's child layout and the bar height, so a change there has to be
 * followed here.
 */
#include "characters/characters_types.h"

#include <algorithm>

#include "characters/aniamtor_stop.h"
#include "characters/eaten_in_hand.h"
#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "characters/cloth_attacher_objects.h"
#include "characters/cloth_attacher_objects2.h"
#include "characters/for_hand_item_tapped.h"
#include "characters/for_setting_clothes_in_center.h"
#include "characters/handling_two_items.h"
#include "input/main_script.h"
#include "items/items_types.h"
#include "platform/anim/anim_player.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_button.h"

namespace playrooms {

namespace {

// A drag that begins at or below this height counts as begun on the bar.
constexpr float kBarHeight = -5.14f;
// The view the scenes are built for: camera size 5 on a 16:9 screen.
constexpr float kDesignViewWidth = 2 * 5.0f * 16.0f / 9.0f;
// World units a strip may fall short of the view. The design width is about 17.78, so a strip
// 17.73 wide passes and one 17.7 wide is reported.
constexpr float kWidthSlack = 0.05f;

// Names one entry of a list field in a problem: field "CharacterVoices" with i = 1 gives
// "CharacterVoices[1]", counted from zero like the list.
std::string indexed(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

// The registered entry of a type added just now, to give a kind of item every item field.
TypeInfo& entryOf(TypeRegistry& r, const std::string& name) { return const_cast<TypeInfo&>(*r.find(name)); }

// Two builders work on one registry entry: the typed one adds the kind's own fields, the
// Interactable one adds those that items share. T therefore has to be a kind of Interactable, and
// the caller goes on with the typed builder.
template <class T>
TypeBuilder<T> addItemKind(TypeRegistry& r, const std::string& name) {
  // The type has to be added before entryOf is called, because entryOf dereferences the lookup
  // without testing it.
  TypeBuilder<T> kind = r.add<T>(name);
  TypeBuilder<Interactable> asItem(entryOf(r, name));
  addInteractableFields(asItem);
  return kind;
}

// Drops the item operation of that name, where the kind has its own.
void replaceOperation(TypeRegistry& r, const std::string& type, const std::string& operation) {
  // Taken by reference, so that the erase below changes the registered entry and not a copy.
  auto& ops = entryOf(r, type).operations;
  // remove_if moves the operations to keep to the front and erase cuts off the rest. If no
  // operation has the name, the list stays as it was.
  ops.erase(std::remove_if(ops.begin(), ops.end(), [&](const OperationInfo& o) { return o.name == operation; }),
            ops.end());
}

// Shared by dresses and shoes. GetActiveDressNumber and GetActiveShoesNumber keep the last active
// entry they meet, so with two active the earlier one would be shown but not recorded, and with
// none the number would stay as it was. An empty list passes, since a character may have no
// garments of a kind.
void checkGarments(const std::vector<Ref<SceneObject>>& garments, const char* field, std::vector<CheckProblem>& out) {
  int active = 0;
  // Empty entries are skipped here as they are in the game's own search. Three dresses of which
  // two are active give "(2 are)" in the message.
  for (const auto& garment : garments)
    if (garment && garment->activeSelf()) ++active;
  if (!garments.empty() && active != 1)
    out.push_back({field, "needs exactly one active entry (" + std::to_string(active) + " are): the one the character wears"});
}

// Each test stands by itself, so one fault does not hide the next. An empty field name in a
// problem means the object as a whole and not one of its fields.
void checkCharacter(const CharacterManager& c, std::vector<CheckProblem>& out) {
  const SceneObject& o = c.object();
  if (o.tag != "Character")
    out.push_back({"", "is tagged \"" + o.tag + "\": the item mover and the bar know a character by the tag \"Character\""});
  // pickUpSound draws one of three numbers and returns no clip when the number lies past the end
  // of the list. With two voices, a draw of 2 is silent.
  if (c.CharacterVoices.size() < 3)
    out.push_back({"CharacterVoices", "has " + std::to_string(c.CharacterVoices.size()) +
                                          " clips: a pick-up plays one of the first three, so some pick-ups stay silent"});
  // Goes through the whole list, including entries past the third that a pick-up does not draw.
  for (size_t i = 0; i < c.CharacterVoices.size(); ++i)
    if (!c.CharacterVoices[i]) out.push_back({indexed("CharacterVoices", i), "is empty"});
  checkGarments(c.arrayOfDress, "arrayOfDress", out);
  checkGarments(c.arrayOfShoes, "arrayOfShoes", out);
  // With AutoGetParts on, start() writes the hands it finds by name into entries 0 and 1, so what
  // the scene lists beforehand is not held to this rule.
  if (!c.AutoGetParts) {
    // The position in the list is the meaning: entry 0 is the left hand and entry 1 the right, as
    // heldItem expects.
    if (c.arrayOfHands.size() != 2) out.push_back({"arrayOfHands", "needs two entries: the left hand and the right hand"});
  }
  for (const Ref<Node>& hand : c.arrayOfHands) {
    // heldItem takes an empty entry for a hand that holds nothing, so there is no child to ask for
    // here.
    if (!hand) continue;
    // heldItem looks two levels down: the hand's first child is the point, and that point's first
    // child is the item. Without the point the hand would count as empty whatever it was given.
    if (hand->childCount() == 0)
      out.push_back({"arrayOfHands", hand->object().path() + " needs a first child: the point a held item sits on"});
  }
  // onPickedUp remembers the name of the first clip, and onEnable plays the remembered clip when
  // the character is shown again in the room. The player is also needed for seats and beds:
  // placeOnPoint throws a SetupError when the area names a clip and there is no player.
  const AnimPlayer* player = o.getComponent<AnimPlayer>();
  if (!player || player->clips().empty())
    out.push_back({"", "needs an AnimPlayer whose first clip is the idle clip"});
  bool hasBar = false;
  // Looks through the whole world, since the bar hangs on the camera and not on the character.
  // Without a bar, ResetMyCharacter can only put the character back where the drag began, and logs
  // an error.
  for (SceneObject* any : o.world().allObjects()) hasBar = hasBar || any->getComponent<CharacterBarController>();
  // A template leaves the bar to the scene that places it, as it does its required references.
  if (!hasBar) {
    CheckProblem p{"", "the scene has no CharacterBarController: a character let go where nothing takes it goes back "
                       "to the bar, so a scene with characters needs one (docs/characters.md, \"The character bar\")"};
    // The fault belongs to the scene and not to this one character, and the flag tells the two
    // apart.
    p.sceneWide = true;
    out.push_back(std::move(p));
  }
}

// Goes from single parts to geometry. The later tests measure from the camera and the strip, so
// the function returns early when either is unusable; problems found up to then stay in the list.
void checkBar(const CharacterBarController& bar, std::vector<CheckProblem>& out) {
  const SceneObject& o = bar.object();
  World& world = o.world();
  const SpriteView* strip = o.getComponent<SpriteView>();
  if (!strip) out.push_back({"", "needs a SpriteView on the bar itself: the strip, whose bounds take the touches"});
  // An empty button reference is passed over here, because the field is registered as required.
  if (bar.characterPanelTransform && !bar.characterPanelTransform->object().getComponent<UiButton>())
    out.push_back({"characterPanelTransform", bar.characterPanelTransform->object().path() + " has no UiButton"});
  Camera* camera = nullptr;
  // The first tagged object that has a Camera wins; later ones leave the choice unchanged.
  for (SceneObject* any : world.allObjects())
    if (any->tag == "MainCamera" && any->getComponent<Camera>()) camera = camera ? camera : any->getComponent<Camera>();
  // The camera has to be the direct parent: a bar nested one level deeper is reported too. The
  // null test comes first, so the camera's node is not touched when there is no camera.
  if (!camera || o.node().parent() != &camera->node()) {
    out.push_back({"", "must be a child of the main camera, so that it stays on screen when the room pans"});
    return;
  }
  // The missing strip was reported above. Stopping here keeps worldBounds from being called on a
  // null pointer.
  if (!strip) return;
  // Compared with a tolerance of 0.001 either way, as a position worked out through parents is
  // seldom exactly zero in floating point.
  if (std::abs(o.node().position().z) > 1e-3f)
    out.push_back({"", "lies at world z " + std::to_string(o.node().position().z) + ": the bar must be at z 0 for its touches"});
  Box bounds = strip->worldBounds();
  // The width matters for a scrolling strip alone: with isScrollingOff set, the strip is stretched
  // to the view, so its authored width is not tested.
  if (!bar.isScrollingOff && bounds.size().x + kWidthSlack < kDesignViewWidth)
    out.push_back({"isScrollingOff", "is off, but the strip is " + std::to_string(bounds.size().x) +
                                         " units wide, narrower than the view: set it or widen the strip"});

  // Where the bar's start puts it: its top edge on the background's bottom edge.
  float halfBackground = 0;
  // If several MainScripts have a background with a SpriteView, the last one counts. With none the
  // half height stays 0, and the sum below then puts the strip's top edge at the camera's own
  // height.
  for (SceneObject* any : world.allObjects())
    if (auto* dispatcher = any->getComponent<MainScript>())
      if (dispatcher->bgTransform)
        if (auto* bg = dispatcher->bgTransform->object().getComponent<SpriteView>()) halfBackground = 0.5f * bg->worldBounds().size().y;
  // Takes the background as centred on the camera's height. With the camera at y 0, a background
  // 10 high and a strip 2 high, the bar's centre comes to 0 - 5 - 1 = -6.
  float barY = camera->node().position().y - halfBackground - 0.5f * bounds.size().y;
  // How far the bar will move from where the scene has it. A bar authored at -4 that belongs at -6
  // gives a shift of -2, and its points move down with it.
  float shift = barY - o.node().position().y;

  // Gathers the points from whichever source the bar uses. With isAutoGetStandingPoints on, every
  // direct child of the bar counts as a point, so a child added for another purpose would be
  // tested and counted too.
  std::vector<Node*> points;
  if (bar.isAutoGetStandingPoints) points = o.node().children();
  else
    for (const Ref<Node>& p : bar.arrayOfStandingPoints) points.push_back(p.get());
  // Empty entries stay in the list, so that the index in a message matches the one in the scene.
  for (size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;  // an empty entry is reported as such
    // Tested where the point will be in play, not where it was authored: a point at -3.5 with a
    // shift of -2 is tested at -5.5 and passes.
    float y = points[i]->position().y + shift;
    // Exactly -5.14 passes, in step with ResetMyCharacter, which sends a character to the bar when
    // its drag began at or below that height. From a higher point, a character that nothing takes
    // would be put down in the room.
    if (y > kBarHeight)
      out.push_back({indexed("arrayOfStandingPoints", i), points[i]->object().path() + " stands at world y " + std::to_string(y) +
                                                             ", above -5.14: a character dragged from it is not known to come from the bar"});
  }
  // Counts the characters under the bar as well as those in the room, since any of them may be
  // sent to a standing point.
  size_t characters = 0;
  for (SceneObject* any : world.allObjects()) {
    if (!any->getComponent<CharacterManager>()) continue;
    ++characters;
    // Characters under the bar are meant to be this low. They have been counted already, so
    // leaving the loop here does not upset the total.
    if (any->node().isChildOf(o.node())) continue;
    // No shift is added, because a character outside the bar does not move with it. One that
    // starts at -5.2 and is let go where nothing takes it would go to a standing point and not
    // back to its place.
    if (any->node().position().y <= kBarHeight)
      out.push_back({"", any->path() + " starts at world y " + std::to_string(any->node().position().y) +
                             ", at or below -5.14: a drag from there would count as begun on the bar"});
  }
  // Compares bare totals, so an empty entry in the list still counts as a point. Five characters
  // with four points are reported.
  if (points.size() < characters)
    out.push_back({"arrayOfStandingPoints", "has " + std::to_string(points.size()) + " points for " + std::to_string(characters) +
                                                " characters: every character needs a point to go back to"});
  // The same height rule for the other items. Characters are Interactables too and were dealt with
  // above, so they are left out here to avoid reporting them twice.
  for (SceneObject* any : world.allObjects()) {
    auto* item = any->getComponent<Interactable>();
    if (!item || any->getComponent<CharacterManager>() || any->node().isChildOf(o.node())) continue;
    if (any->node().position().y <= kBarHeight)
      out.push_back({"", any->path() + " lies at world y " + std::to_string(any->node().position().y) +
                             ", at or below -5.14: a drag from there would count as begun on the bar"});
  }
}

// Serves both kinds of clothes. Their unfolded lists have different names, so the caller passes
// sizes and not the lists.
void checkCloth(const Interactable& item, const std::string& targetTag, size_t folded, size_t unfolded, int index,
                std::vector<CheckProblem>& out) {
  if (targetTag.empty()) out.push_back({"targetObjectTag", "is empty: no character would ever be dressed"});
  if (folded == 0) out.push_back({"arrayOfFoldedTextures", "is empty: the item has no picture to fold to"});
  // One garment number picks from both lists, so with three folded and two unfolded pictures,
  // number 2 would have no unfolded one. The problem is filed under the folded list, a field name
  // that both kinds share.
  if (folded != unfolded)
    out.push_back({"arrayOfFoldedTextures", "has " + std::to_string(folded) + " pictures and the unfolded list " +
                                                std::to_string(unfolded) + ": both are indexed by the garment number"});
  // The sign is tested before the cast, because a negative number turned into size_t would become
  // a huge one. Three pictures allow 0 to 2. An empty list fails for every number, so it is
  // reported here as well as above.
  if (index < 0 || static_cast<size_t>(index) >= folded)
    out.push_back({"currentIndexHolding", std::to_string(index) + " has no folded picture"});
  if (!item.object().getComponent<SpriteView>()) out.push_back({"", "needs a SpriteView on the item itself: its picture"});
}

// ---- held-item behaviours ----

void checkPiece(const HandlingTwoItems& piece, std::vector<CheckProblem>& out) {
  const SceneObject& o = piece.object();
  if (!o.getComponent<BoxCollider>()) out.push_back({"", "needs a BoxCollider: it is live while the piece is handed out"});
  if (!o.getComponent<SpriteView>()) out.push_back({"", "needs a SpriteView: the piece is ordered by it"});
  // Compares addresses, so it catches a piece that names itself. An empty reference is skipped, as
  // the field is registered as required.
  if (piece.MySecondBrother && &*piece.MySecondBrother == &piece) out.push_back({"MySecondBrother", "is the piece itself: name the other one"});
  // The holder is the direct parent, and a piece at the top of the scene has none. The chain below
  // asks for the holder's components only once it is known to exist.
  const SceneObject* holder = o.parentObject();
  if (!holder) out.push_back({"", "needs a parent: the holder it leaves and goes back to"});
  else if (!holder->getComponent<Interactable>() || !holder->getComponent<BoxCollider>())
    out.push_back({"", "needs a holder (its parent, " + holder->path() + ") with an Interactable and a BoxCollider"});
}

void checkHandTap(const ForHandItemTapped& tap, std::vector<CheckProblem>& out) {
  if (!tap.object().getComponent<BoxCollider>()) out.push_back({"", "needs a BoxCollider: a press inside it pulls the item out"});
}

void checkDrinkMarker(const AniamtorStop& marker, std::vector<CheckProblem>& out) {
  if (!marker.object().getComponent<Interactable>())
    out.push_back({"", "needs an Interactable on the same object: the cup it frees when full"});
  // Nothing to look into when the reference is empty; the field is registered as required.
  if (!marker.off) return;
  bool switcher = false;
  // Matches the component by its type name, so the text has to be exactly the name the component
  // reports for itself.
  for (const auto& c : marker.off->components()) switcher = switcher || c->typeName() == "SwitcherObject";
  if (!switcher) out.push_back({"off", marker.off->path() + " has no SwitcherObject to switch off"});
}

}  // namespace

// The strings work as keys: entryOf and replaceOperation find a type by its name, and the rules at
// the end of a chain name fields declared earlier in it. Renaming one means changing each place
// that repeats it. Characters and the two kinds of clothes are added as items; the other types are
// plain and get no Interactable fields.
void registerCharacterTypes(TypeRegistry& r) {
  // The hands are required only while AutoGetParts is off, because start() otherwise looks for
  // them itself. The garments and faces are optional. Rules that span several fields or need the
  // rest of the scene sit in checkCharacter.
  addItemKind<CharacterManager>(r, "CharacterManager")
      .describe("A character: picked up with a voice, sat on seats and beds, dressed by clothes, kept on the character bar.")
      .field("CharacterVoices", &CharacterManager::CharacterVoices, "Pick-up voices; one of the first three plays at random.")
      .field("isInCharacterBar", &CharacterManager::isInCharacterBar, "The character stands on the bar; kept by the game.")
      .field("willChangeDress", &CharacterManager::willChangeDress, "Clothes let go on the character dress it.")
      .field("arrayOfDress", &CharacterManager::arrayOfDress,
             "The outfits, by dress number; exactly one active. Empty: no dress fits, and dresses land beside it.")
      .field("arrayOfShoes", &CharacterManager::arrayOfShoes,
             "The pairs of shoes, by shoes number; exactly one active. Empty: no shoes fit, and shoes land beside it.")
      .field("Smile", &CharacterManager::Smile, "Smiling face; for the scene's own clips, the game does not switch faces.")
      .field("Sad", &CharacterManager::Sad, "Sad face; for the scene's own clips, the game does not switch faces.")
      .field("Surprize", &CharacterManager::Surprize, "Surprised face; for the scene's own clips, the game does not switch faces.")
      .field("Normal", &CharacterManager::Normal, "Neutral face; for the scene's own clips, the game does not switch faces.")
      .field("AutoGetParts", &CharacterManager::AutoGetParts,
             "Find the hands by their names PlacingObjectForLeftHand and PlacingObjectForRightHand.")
      .field("arrayOfHands", &CharacterManager::arrayOfHands,
             "The left and the right hand (placing areas whose first child holds); found by name with AutoGetParts.")
      .field("currentDressNumber", &CharacterManager::currentDressNumber, "The dress worn; -1 for none. Kept by the game.")
      .field("currentShoesNumber", &CharacterManager::currentShoesNumber, "The shoes worn; -1 for none. Kept by the game.")
      .operation("SetMyAnimationName", &CharacterManager::SetMyAnimationName,
                 "Remembers the clip to resume when the character is shown again in the room.")
      .operation("GetActiveDressNumber", &CharacterManager::GetActiveDressNumber,
                 "Records which dress is shown as currentDressNumber.")
      .operation("GetActiveShoesNumber", &CharacterManager::GetActiveShoesNumber,
                 "Records which shoes are shown as currentShoesNumber.")
      .operation("ChangeMyDressTo", &CharacterManager::ChangeMyDressTo,
                 "Shows the dress with the given number and hides the others.")
      .operation("ChangeMyShoesTo", &CharacterManager::ChangeMyShoesTo,
                 "Shows the shoes with the given number and hides the others.")
      .operation("ResetMyCharacter", &CharacterManager::ResetMyCharacter,
                 "Puts the character back on the bar, or where the drag began when it began in the room.")
      .operation("ChangeLeftHandSorting", &CharacterManager::ChangeLeftHandSorting,
                 "Clip event: latches the hand-sorting events until ResetMyAnimatorEventValues.")
      .operation("ChangeRightHandSorting", &CharacterManager::ChangeRightHandSorting,
                 "Clip event: latches the hand-sorting events until ResetMyAnimatorEventValues.")
      .operation("ResetMyAnimatorEventValues", &CharacterManager::ResetMyAnimatorEventValues,
                 "Clip event: lets the next hand-sorting event through.")
      .optional("arrayOfDress", "arrayOfShoes", "Smile", "Sad", "Surprize", "Normal")
      .requiredWhen("arrayOfHands", "with AutoGetParts off", [](const CharacterManager& c) { return !c.AutoGetParts; },
                    "the hands that hold what a child gives")
      .check(checkCharacter);

  // The standing points are required only when the bar does not take its own children for them.
  // checkBar reads that same flag to decide which list to measure, so the two conditions have to
  // stay in agreement.
  r.add<CharacterBarController>("CharacterBarController")
      .describe("The character bar: a strip under the room on the camera, opened and closed by its round button.")
      .field("isScrollingOff", &CharacterBarController::isScrollingOff, "The strip is stretched to the view's width and does not scroll.")
      .field("isCharacterPanelOpen", &CharacterBarController::isCharacterPanelOpen, "The bar is open; kept by the game.")
      .field("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints,
             "The standing points are the bar's own children, in order.")
      .field("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints,
             "The standing points, left to right; the bar's children with isAutoGetStandingPoints.")
      .field("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor,
             "Scale of characters on the open bar, and of every character put back or reset.")
      .field("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor, "Scale of characters on the closed bar.")
      .field("MakeScalingUpFactor_CharacterScale", &CharacterBarController::MakeScalingUpFactor_CharacterScale,
             "Characters keep the open bar's scale in the room.")
      .field("characterPanelTransform", &CharacterBarController::characterPanelTransform, "The bar's round button (a UiButton).")
      .field("ButtonYPositionWithHiddenPanel", &CharacterBarController::ButtonYPositionWithHiddenPanel, "Not used by the game.")
      .field("ButtonYPositionWithShowingPanel", &CharacterBarController::ButtonYPositionWithShowingPanel, "Not used by the game.")
      .field("myBarRenderer", &CharacterBarController::myBarRenderer, "The strip: the SpriteView on the bar, found at start.")
      .field("buttonSpriteClosed", &CharacterBarController::buttonSpriteClosed, "The button's picture while the bar is down.")
      .field("buttonSpriteOpen", &CharacterBarController::buttonSpriteOpen, "The button's picture while the bar is up.")
      .operation("PanelButtonFunction", &CharacterBarController::PanelButtonFunction,
                 "The round button's press: opens the bar when closed, closes it when open.")
      .operation("OpenPanel", &CharacterBarController::OpenPanel,
                 "Slides the bar up with the camera and shows its characters.")
      .operation("ClosePanel", &CharacterBarController::ClosePanel,
                 "Slides the bar down and hides its characters.")
      .requiredWhen("arrayOfStandingPoints", "with isAutoGetStandingPoints off",
                    [](const CharacterBarController& b) { return !b.isAutoGetStandingPoints; },
                    "the points characters stand on and go back to")
      .required("characterPanelTransform")
      .setByGame("myBarRenderer")
      .check(checkBar);

  // An item kind, so the Interactable fields join the ones below. myFoldedArea may stay empty,
  // which has a meaning of its own and is not a gap in the set-up.
  addItemKind<ClothAttacherObjects>(r, "ClothAttacherObjects")
      .describe("A dress or a pair of shoes (by its tag \"Dress\" or \"Shoes\") that dresses a character by swapping garments.")
      .field("myFoldedArea", &ClothAttacherObjects::myFoldedArea,
             "Areas on which the item lies folded (and on the floor); empty: it hangs unfolded on every area.")
      .field("arrayOfFoldedTextures", &ClothAttacherObjects::arrayOfFoldedTextures, "Folded picture of each garment, by number.")
      .field("arrayofUnFoldedTexture", &ClothAttacherObjects::arrayofUnFoldedTexture, "Unfolded picture of each garment, by number.")
      .field("currentIndexHolding", &ClothAttacherObjects::currentIndexHolding, "The garment the item is now.")
      .field("targetObjectTag", &ClothAttacherObjects::targetObjectTag, "Tag of the characters it dresses.")
      .operation("GoToGround", &ClothAttacherObjects::GoToGround,
                 "Clip event: folds the garment and drops it to the nearest floor.")
      .optional("myFoldedArea")
      .check([](const ClothAttacherObjects& c, std::vector<CheckProblem>& out) {
        checkCloth(c, c.targetObjectTag, c.arrayOfFoldedTextures.size(), c.arrayofUnFoldedTexture.size(), c.currentIndexHolding, out);
        // The tag decides whether the item swaps dresses or shoes, so it is tested for this kind
        // beside the shared cloth rules. The hanger kind below handles dresses alone and has no
        // such test.
        if (c.object().tag != "Dress" && c.object().tag != "Shoes")
          out.push_back({"", "is tagged \"" + c.object().tag + "\": only \"Dress\" or \"Shoes\" swap garments"});
      });

  addItemKind<ClothAttacherObjects2>(r, "ClothAttacherObjects2")
      .describe("A dress on a hanger: swaps dresses with a character whose left hand shows, else lands like a prop.")
      .field("arrayOfFoldedTextures", &ClothAttacherObjects2::arrayOfFoldedTextures, "Picture of each dress after a swap, by number.")
      .field("currentIndexHolding", &ClothAttacherObjects2::currentIndexHolding, "The dress the item is now.")
      .field("targetObjectTag", &ClothAttacherObjects2::targetObjectTag, "Tag of the characters it dresses.")
      .field("arrayOfunFoldedTextures", &ClothAttacherObjects2::arrayOfunFoldedTextures, "Picture of each dress shown by open.")
      .operation("GoToGround", &ClothAttacherObjects2::GoToGround,
                 "Folds the dress and drops it to the nearest floor.")
      .operation("open", &ClothAttacherObjects2::open,
                 "Clip event: shows the unfolded dress.")
      .check([](const ClothAttacherObjects2& c, std::vector<CheckProblem>& out) {
        // The size of this kind's own unfolded list goes in the fourth place. Both sizes have the
        // same type, so the compiler would not notice if they were swapped.
        checkCloth(c, c.targetObjectTag, c.arrayOfFoldedTextures.size(), c.arrayOfunFoldedTextures.size(), c.currentIndexHolding, out);
      });
  // Takes out the shared item operation before the dress's own of the same name is added. The
  // order matters: the removal goes by name, so run afterwards it would delete the new one too.
  replaceOperation(r, "ClothAttacherObjects2", "ResetMe");
  // Opens a second builder on the entry that already exists, so the new operation joins the fields
  // and operations registered above.
  TypeBuilder<ClothAttacherObjects2>(entryOf(r, "ClothAttacherObjects2"))
      .operation("ResetMe", &ClothAttacherObjects2::ResetMe,
                 "Puts the dress back where the scene began and lets pick-ups go on.");

  // Added as a plain type: the holder is the item that gets dragged, and the pieces are its
  // children. checkPiece therefore looks for the Interactable on the parent and not on the piece.
  r.add<HandlingTwoItems>("HandlingTwoItems")
      .describe("One of a pair of pieces (its parent is their holder) that are handed out and go back to the holder together.")
      .field("isHanded", &HandlingTwoItems::isHanded, "The piece is handed out and its collider is live; kept by the game.")
      .field("MySecondBrother", &HandlingTwoItems::MySecondBrother, "The other piece of the pair; it goes back with this one.")
      .required("MySecondBrother")
      .operation("SetInHands", &HandlingTwoItems::SetInHands, "Clip event: the piece is handed out; its collider goes live.")
      .operation("BackToInitial", &HandlingTwoItems::BackToInitial,
                 "Sends both pieces back to the holder over 0.8 s and makes the holder draggable again.")
      .operation("CallFromBrother", &HandlingTwoItems::CallFromBrother, "Sends this piece alone back to the holder over 0.8 s.")
      .check(checkPiece);
  // MyParent is optional because the game does not read it, while a tap without ObjectToSwitch
  // would have nothing to pull out.
  r.add<ForHandItemTapped>("ForHandItemTapped")
      .describe("A tap inside this object's box pulls ObjectToSwitch out to the finger, carried from there like any picked-up item.")
      .field("MyParent", &ForHandItemTapped::MyParent,
             "The item holding ObjectToSwitch; for the scene's own reference, the game does not read it.")
      .field("ObjectToSwitch", &ForHandItemTapped::ObjectToSwitch, "The item a tap pulls out.")
      .optional("MyParent")
      .required("ObjectToSwitch")
      .check(checkHandTap);
  r.add<ForSettingClothesInCenter>("ForSettingClothesInCenter")
      .describe("Keeps whatever is put onto this object (its first child) at its centre, every frame.");
  // StopAnim sets the drink flag and setdrinkon clears it. EatenInHand relies on this marker to
  // know whether a cup is full, which is why a drink needs both components on one object.
  r.add<AniamtorStop>("AniamtorStop")
      .describe("The café cup's drink marker: the end of its filling clip switches the machine off and frees the full cup.")
      .field("off", &AniamtorStop::off, "The drinks machine with its SwitcherObject.")
      .required("off")
      .field("drink", &AniamtorStop::drink, "The cup is full; read by the machine. Set by StopAnim, cleared by setdrinkon and a reset.")
      .operation("StopAnim", &AniamtorStop::StopAnim,
                 "Clip event at the end of the filling: switches the machine off, marks the cup full and lets it be carried.")
      .operation("setdrinkon", &AniamtorStop::setdrinkon, "Clip event: the cup is empty again.")
      .check(checkDrinkMarker);

  // The two times have different limits: the gap between bites must be above zero, while the wait
  // before going home may be exactly zero. At least one bite is needed for a meal to have an end.
  r.add<EatenInHand>("EatenInHand")
      .describe("Food or a drink that a character in the room eats or sips once it is put into one of its hands.")
      .field("bites", &EatenInHand::bites, "Munches (or sips) from whole to gone (or empty).")
      .field("secondsBetweenBites", &EatenInHand::secondsBetweenBites, "From one munch to the next.")
      .field("secondsBeforeHome", &EatenInHand::secondsBeforeHome, "From the last munch until the food is back home.")
      .field("biteSound", &EatenInHand::biteSound, "A munch or a sip, at every bite; none for silence.")
      .field("isDrink", &EatenInHand::isDrink,
             "Sipped when full (its AniamtorStop says so) and held empty at the end, rather than eaten and sent home.")
      .field("emptyLook", &EatenInHand::emptyLook, "A drink's picture once drunk; none keeps its own.")
      .field("bitesTaken", &EatenInHand::bitesTaken, "Of the meal under way. Set by the game.")
      .atLeast("bites", 1)
      .positive("secondsBetweenBites")
      .atLeast("secondsBeforeHome", 0)
      .check([](const EatenInHand& e, std::vector<CheckProblem>& out) {
        if (!e.object().getComponent<Interactable>())
          out.push_back({"", "needs an Interactable on the same object: the food put into a hand"});
        // Asked of drinks alone, since plain food has no full or empty state to read.
        if (e.isDrink && !e.object().getComponent<AniamtorStop>())
          out.push_back({"isDrink", "needs an AniamtorStop on the same object: only a full cup is sipped"});
      });
}

}  // namespace playrooms
