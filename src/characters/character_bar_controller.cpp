/*
 * Slides the strip and the camera between a closed and an open position. At start the strip is
 * measured and placed, its resting heights are recorded, the characters are prepared and the bar
 * is closed. From then on the button picks the direction from `stop`, which stays true from the
 * beginning of a closing until the end of the next opening, so the touch handlers ignore a bar
 * that is moving or down. The end of the camera's tween settles the new state and frees the
 * button.
 */
#include "characters/character_bar_controller.h"

#include "characters/character_manager.h"
#include "input/game_manager.h"
#include "input/main_script.h"
#include "input/sound_manager.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "platform/core/game_state.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace playrooms {

namespace {
constexpr float kSlideSeconds = 0.8f;
}  // namespace

CharacterBarController::Shared& CharacterBarController::shared(World& world) { return GameState::of<Shared>(world); }

void CharacterBarController::awake() { shared(object().world()).instance = Ref<CharacterBarController>(this); }

void CharacterBarController::onEnable() {
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.add(this, &CharacterBarController::OnTouchBegin);
  touches.OnMouseMoved.add(this, &CharacterBarController::OnTouchMoved);
  touches.OnMouseEnded.add(this, &CharacterBarController::OnTouchEnded);
}

void CharacterBarController::onDisable() {
  MainScript::Shared& touches = MainScript::shared(object().world());
  touches.OnMouseDown.remove(this, &CharacterBarController::OnTouchBegin);
  touches.OnMouseMoved.remove(this, &CharacterBarController::OnTouchMoved);
  touches.OnMouseEnded.remove(this, &CharacterBarController::OnTouchEnded);
}

// An index past the end, an empty reference and a point without children all give nullptr, so
// callers can loop over the points and skip the gaps. Only a point's first child is looked at.
CharacterManager* CharacterBarController::characterOn(size_t index) const {
  if (index >= arrayOfStandingPoints.size() || !arrayOfStandingPoints[index]) return nullptr;
  Node& point = *arrayOfStandingPoints[index];
  return point.childCount() > 0 ? point.child(0).object().getComponent<CharacterManager>() : nullptr;
}

void CharacterBarController::start() {
  // Keeps the closing at the end of this method silent; ClosePanel then sets the flag, and later
  // closings click.
  isFirstTime = false;
  myCamera = Ref<Camera>(Camera::main(object().world()));
  myBarRenderer = Ref<SpriteView>(object().getComponent<SpriteView>());
  // Must come before CalculatePositionsData, which records the height given to the strip here as
  // its closed position.
  SetPanelRelatedSettings();
  CalculatePositionsData();
  // Replaces any points listed by hand with the node's direct children, in child order.
  if (isAutoGetStandingPoints) {
    arrayOfStandingPoints.clear();
    for (Node* child : node().children()) arrayOfStandingPoints.emplace_back(child);
  }
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    CharacterManager* c = characterOn(i);
    if (!c) continue;
    c->isInCharacterBar = true;
    // All three ways: a character in the room keeps one size throughout, as those that start
    // in the room do (a z of 1 left it unlike them).
    const float f = CharacterScalingUpFactor;
    if (MakeScalingUpFactor_CharacterScale) c->originalScale = {f, f, f};
  }
  // Hidden parts too, so that a face or garment shown later is on the bar's layer.
  for (SpriteView* view : object().getComponentsInChildren<SpriteView>(true)) view->sortingLayerName = "Character_Layer";
  characterPanelButton = Ref<UiButton>(characterPanelTransform->object().getComponent<UiButton>());
  characterPanelButton->onClick.add(this, &CharacterBarController::PanelButtonFunction);
  // Hands of characters on the bar take nothing.
  for (PlacingObjectData* area : object().getComponentsInChildren<PlacingObjectData>(true))
    if (Collider* c = area->object().getComponent<Collider>()) c->setEnabled(false);
  ClosePanel();
}

void CharacterBarController::onRestored() {
  // isCharacterPanelOpen changes when a slide finishes, so `stop` is rebuilt from the last settled
  // state. It is set before the button call, which picks the picture from it.
  stop = !isCharacterPanelOpen;
  setButtonInteractable(true);
}

void CharacterBarController::SetPanelRelatedSettings() {
  Box bounds = myBarRenderer->worldBounds();
  float h = bounds.size().y;
  float w = bounds.size().x;
  panelHeight = h;
  float v = myCamera->halfWidth();
  Vec3 p = node().position();
  float top = myCamera->node().position().y - MainScript::shared(object().world()).maxHeightFromCenter;
  // Puts the strip's top edge maxHeightFromCenter below the camera's centre: with the camera at y
  // 0, a distance of 5 and a height of 2, the strip's centre lands at -6.
  node().setPosition({p.x, top - h * 0.5f, p.z});
  float x = node().localPosition().x;
  // The range of local x in which the strip still covers the view's width. For a half width of 5
  // and a strip 16 wide at x 0, it runs from -3 to 3.
  minimum_CameraX = v + (x - w * 0.5f);
  maximum_CameraX = (x + w * 0.5f) - v;
  // Narrows the strip until there is nothing to scroll: in the same example 16 + 2 * -3 gives 10,
  // the view's width, and the second pass gets 0 for both limits. The flag is cleared first so
  // that the method calls itself once.
  if (isScrollingOff) {
    isScrollingOff = false;
    Vec2 size = myBarRenderer->localSize();
    myBarRenderer->drawMode = SpriteDrawMode::Sliced;
    myBarRenderer->size = {size.x + 2 * minimum_CameraX, size.y};
    SetPanelRelatedSettings();
  }
}

void CharacterBarController::CalculatePositionsData() {
  myCamera = Ref<Camera>(Camera::main(object().world()));
  originalPositionY = node().localPosition().y;
  cameraInitPositionY = myCamera->node().position().y;
}

// Reads `stop` for the picture, so callers change `stop` first when the picture should change with
// it.
void CharacterBarController::setButtonInteractable(bool on) {
  UiButton& button = *characterPanelButton;
  button.interactable = on;
  // The button shows which way the bar will go: up while it is down, down while it is up.
  if (UiImage* image = button.image()) {
    const Sprite& wanted = stop ? buttonSpriteClosed : buttonSpriteOpen;
    if (wanted) image->sprite = wanted;
  }
}

void CharacterBarController::PanelButtonFunction() {
  if (GameManager::sceneCovered(object().world())) return;
  // A character dragged over the bar is taken in before the bar moves.
  if (ItemMover::shared(object().world()).selectedItem) OnTouchEnded();
  if (stop) OpenPanel();
  else ClosePanel();
}

void CharacterBarController::OpenPanel() {
  World& world = object().world();
  SoundManager::in(world).PlayEffect(SoundManager::in(world).buttonClick);
  // The button stays off until the slide ends. `stop` is true throughout a slide, so another press
  // would start an opening on top of it.
  setButtonInteractable(false);
  // A finished closing left the object inactive, so it is woken before anything moves.
  object().setActive(true);
  // No panning while the bar and the view slide.
  slide_.take(*this, kNoFinger, ClaimHolds::panning, "bar slide");
  ScaleUpCharacter();
  TweenRunner& tweens = world.system<TweenRunner>();
  // The strip rises inside the camera's node by as much as the camera sinks. With a height of 2,
  // local y goes from -6 to -4 while the camera goes from 0 to -2, so the strip keeps its world
  // height and the view moves onto it.
  tweens.moveLocalY(node(), originalPositionY + panelHeight, kSlideSeconds).owner(this);
  tweens.moveY(myCamera->node(), cameraInitPositionY - panelHeight, kSlideSeconds).owner(this).onComplete([this] {
    slide_.end();
    // Cleared at the end of the slide, and before the button call so that the open picture is
    // chosen. Touches on the strip count from here.
    stop = false;
    setButtonInteractable(true);
    isCharacterPanelOpen = true;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
      CharacterManager* c = characterOn(i);
      if (!c) continue;
      c->isAllowToDrag = true;
      if (Collider* pickUp = c->pickUpCollider()) pickUp->setEnabled(true);
    }
  });
}

void CharacterBarController::ClosePanel() {
  World& world = object().world();
  if (isFirstTime) SoundManager::in(world).PlayEffect(SoundManager::in(world).buttonClick);
  else isFirstTime = true;
  // Set before the slide, so that touches on the strip are ignored from the first frame of the
  // closing.
  stop = true;
  setButtonInteractable(false);
  slide_.take(*this, kNoFinger, ClaimHolds::panning, "bar slide");
  // Characters cannot be picked up from a bar on its way down; the end of OpenPanel reverses this.
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    CharacterManager* c = characterOn(i);
    if (!c) continue;
    c->isAllowToDrag = false;
    if (Collider* pickUp = c->pickUpCollider()) pickUp->setEnabled(false);
  }
  ScaleDownCharacter();
  TweenRunner& tweens = world.system<TweenRunner>();
  tweens.moveLocalY(node(), originalPositionY, kSlideSeconds).owner(this);
  tweens.moveY(myCamera->node(), cameraInitPositionY, kSlideSeconds).owner(this).onComplete([this] {
    slide_.end();
    // Hidden after the slide, so that the strip and the shrinking characters stay visible on the
    // way down.
    object().setActive(false);
    setButtonInteractable(true);
    isCharacterPanelOpen = false;
  });
}

// Works on characters found on the standing points, so those out in the room keep their size. The
// areas and hands switched on here are the ones ScaleDownCharacter switches off.
void CharacterBarController::ScaleUpCharacter() {
  TweenRunner& tweens = object().world().system<TweenRunner>();
  float f = CharacterScalingUpFactor;
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    CharacterManager* c = characterOn(i);
    if (!c) continue;
    tweens.scale(c->node(), {f, f, f}, kSlideSeconds).owner(this);
    // Enables the area component itself; the collider that start() disabled on the same object is
    // not touched.
    if (auto* body = c->object().getComponent<PlacingObjectData>()) body->setEnabled(true);
    for (Ref<Node>& hand : c->arrayOfHands)
      if (hand) hand->object().setActive(true);
  }
}

void CharacterBarController::ScaleDownCharacter() {
  TweenRunner& tweens = object().world().system<TweenRunner>();
  float f = CharacterScalingDownFactor;
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    CharacterManager* c = characterOn(i);
    if (!c) continue;
    tweens.scale(c->node(), {f, f, f}, kSlideSeconds).owner(this);
    if (auto* body = c->object().getComponent<PlacingObjectData>()) body->setEnabled(false);
    for (Ref<Node>& hand : c->arrayOfHands)
      if (hand) hand->object().setActive(false);
  }
}

}  // namespace playrooms
