// UiSystem: the world's UI service. It lays canvases out against the current screen, answers
// "what UI is under this point", turns pointer presses into button clicks during the pointer
// phase (before any behaviour's update sees the touch), and adds the UI's screen-space draws.
//
// It installs Input::pointerOverUiTest (a raycast target is under the point) and
// Input::uiElementSelectedTest (a button is held down), so the touch dispatcher keeps touches
// that begin on UI away from the scene. Any UI component brings the system into its world.
//
// It keeps the open modal panels (see modal_panel.h): in the pointer phase a back key press goes
// to the topmost one that has a back action, and no behaviour sees that press.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/screen_rect.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/ui/ui_button.h"

namespace playrooms {

class Canvas;
class ModalPanel;
class UiButton;

// One laid-out UI object: its rect on screen and how many screen pixels one reference pixel
// is along x and y there (the canvas scale times the node scales above and at it).
struct UiElement {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
  ScreenRect rect;
  Vec2 scale{1, 1};
};

// Insets of a simulated notch or rounded corners, in screen pixels from each edge.
struct SafeInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
};
// "left,right,top,bottom" in pixels (as a runner's option gives it); empty when malformed.
std::optional<SafeInsets> parseSafeInsets(const std::string& text);

class UiSystem : public WorldSystem, public DrawSource {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // Every active UI object in drawing order: canvases by sortingOrder (then creation), each
  // in hierarchy order, parents before children. Later entries draw on top.
  std::vector<UiElement> layout() const;
  // The rect of one object now; empty when it is not under an active, enabled canvas.
  std::optional<ScreenRect> rectOf(const SceneObject& object) const;

  // The topmost raycast target under the screen point, or nullptr.
  SceneObject* hitTest(Vec2 screenPoint) const;
  bool isOverUi(Vec2 screenPoint) const { return hitTest(screenPoint) != nullptr; }
  // The button that a press at the point goes to: the hit target's own or nearest ancestor's.
  UiButton* buttonAt(Vec2 screenPoint) const;

  // The button held down by the pointer, if any.
  UiButton* pressedButton() const { return pressed_.get(); }
  bool pressedButtonUnderPointer() const { return pressed_ && pressedOver_; }

  // Simulates a notch: the screen's safe area becomes the screen minus the insets, and stays
  // so when the screen is resized. clearSimulatedNotch() gives back the whole screen.
  void simulateNotch(SafeInsets insets);
  void clearSimulatedNotch();
  // A strip along the top edge that the platform draws over the game (a banner ad while it is
  // shown), in screen pixels: Screen::coveredTop. The game is laid out below it (the camera's
  // viewport, every canvas), and the safe area ends there too, as below a notch. 0 gives the
  // strip back.
  void reserveTopStrip(float pixels);

  // Modal panels: whether one is open, and the topmost open one with a back action.
  bool modalPanelOpen() const;
  ModalPanel* topBackPanel() const;
  void modalOpened(ModalPanel& panel);
  void modalClosed(ModalPanel& panel);

  void phase(World& world, FramePhase phase) override;
  void collectDraws(World& world, DrawList& out) override;

 private:
  // The screen's safe area from the simulated notch and the reserved strip; untouched when
  // there is neither, as the window may have set it.
  void applySafeArea();
  // The same, or the whole screen given back when there is neither.
  void refreshSafeArea();
  void processPointer();
  void processBackKey();
  bool isRaycastTarget(const SceneObject& object) const;

  World& world_;
  Ref<UiButton> pressed_;
  int pressFinger_ = -1;
  bool pressedOver_ = false;
  std::optional<SafeInsets> notch_;
  std::vector<Ref<ModalPanel>> modals_;  // open, in the order they opened
};

}  // namespace playrooms
