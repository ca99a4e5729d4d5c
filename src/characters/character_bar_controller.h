// CharacterBarController: the strip at the bottom of the screen that keeps the room's
// characters on a row of standing points. Its round button opens it (the camera goes down by the
// strip's height while the strip rises by as much, so the room is pushed up) and closes it (the
// characters shrink away, the strip is hidden). While open it follows touches
// (character_bar_controller_touch.cpp): it scrolls when wider than the view, makes room for a
// character dragged over it and takes back a character let go over it.
//
// The bar's node is a child of the camera's, so it keeps its place on screen when the room pans.
// The scene's bar is `CharacterBarController::shared(world).instance`.
#pragma once

#include <vector>

#include "input/touch_claims.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/core/sprite_view.h"

namespace playrooms {

class CharacterManager;
class UiButton;
class World;

class CharacterBarController : public Behaviour {
 public:
  struct Shared {
    Ref<CharacterBarController> instance;  // the bar created last
  };
  static Shared& shared(World& world);

  bool isScrollingOff = false;
  bool isCharacterPanelOpen = false;
  bool isAutoGetStandingPoints = false;
  std::vector<Ref<Node>> arrayOfStandingPoints;
  float CharacterScalingUpFactor = 0.7f;
  float CharacterScalingDownFactor = 0.1f;
  bool MakeScalingUpFactor_CharacterScale = false;
  Ref<Node> characterPanelTransform;
  float ButtonYPositionWithHiddenPanel = 0;
  float ButtonYPositionWithShowingPanel = 0;
  Ref<SpriteView> myBarRenderer;
  // The button's picture while the bar is down (or moving) and while it is up; empty keeps the
  // button's own picture.
  Sprite buttonSpriteClosed;
  Sprite buttonSpriteOpen;

  void PanelButtonFunction();
  void OpenPanel();
  void ClosePanel();
  void ScaleUpCharacter();
  void ScaleDownCharacter();
  void SetPanelRelatedSettings();
  void CalculatePositionsData();

  // ---- touches (character_bar_controller_touch.cpp) ----
  void OnTouchBegin(Vec3 mosPosition);
  void OnTouchMoved();
  void OnTouchEnded();
  int FindTheNearestChildPoint(Node& objectDragged) const;
  int FindTheNearestChild_WithoutParent(Node& objectDragged) const;

  // The character standing on point `index`, or nullptr.
  CharacterManager* characterOn(size_t index) const;
  bool isMoving() const { return stop; }
  float minimumX() const { return minimum_CameraX; }
  float maximumX() const { return maximum_CameraX; }

  void awake() override;
  void start() override;
  // Back open or shut as it was left: the round button shows it and takes presses again.
  void onRestored() override;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  TouchClaim drag_;   // a finger dragging or scrolling the open bar
  TouchClaim slide_;  // the bar and the view sliding open or shut
  Ref<UiButton> characterPanelButton;
  Ref<Camera> myCamera;
  bool stop = true;
  Vec3 location;
  bool onTouchMove = false;
  float panelHeight = 0;
  float originalPositionY = 0;
  float cameraInitPositionY = 0;
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  Vec3 TouchStartingPosition;
  Vec3 currentTouchPosition;
  Vec3 PanelStartingPostion;
  bool isFirstTime = false;

  bool insideBar(Vec3 worldPoint) const;
  void setButtonInteractable(bool on);
  void takeBack(CharacterManager& character);
  void shiftTo(CharacterManager& character, size_t point);
};

}  // namespace playrooms
