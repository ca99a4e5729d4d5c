// ItemMover: picks up the topmost draggable item under the finger, carries it (clamped to the
// scene's height, scaled by height for depth) and hands it to its drop 0.05 s after release.
//
// Every finger carries an item of its own: two children each drag a prop at once. Each carried
// item is a hold, which claims its finger (touch_claims.h): no pan while any finger carries, and
// no other pick-up by that finger until 0.05 s after it lifts; the item's drop then holds off
// pick-ups until it has come to rest. A finger that comes down while another finger carries may
// still pick up an item of its own (the other carried items and the drops settling do not stop
// it; furniture pressed or the bar dragged still does), but never an item held or settling: two
// fingers never hold one item. `selectedItem` (in the world's game state,
// `ItemMover::shared(world)`) is the primary finger's carried item, the one the room's
// furniture, bar and depth ordering read; `stop` is a view of the claims. If the room is left
// while items are held, each is let go at once and lands in its own room.
//
// With the tap-to-carry setting on (the "TapToCarry" preference, a toggle in the settings
// popup), a tap on an item lifts it and keeps it lifted with no finger on it; the next touch
// sends it along a short arc onto the spot, area, hand or bar it lands on, or puts it down where
// it is (item_mover_tap_carry.cpp). The drop is the same drop a lifted finger starts.
//
// The room may also ask for a child's help (fields of the game's own, all off by default, so a
// room that sets none plays exactly as before): a drop reach on screen (the drop search takes a
// free spot that near the item's body), the lift (a carried item grows a little and casts a
// soft shadow) and the target (the spot or area a drop would take glows while carrying).
#pragma once

#include <memory>
#include <vector>

#include "input/touch_claims.h"
#include "items/carry_cues.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/ref.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class CarryTaker;
class Interactable;
class World;

class ItemMover : public Behaviour {
 public:
  struct Shared {
    Ref<ItemMover> instance;        // the item mover created last
    Ref<SceneObject> selectedItem;  // the primary finger's carried item (or one carried by taps), or none
    Vec3 previousPosition;          // the held item's world position when it was picked up
    // Besides the drop search, what takes an item let go over it (the bar takes characters).
    std::vector<Ref<Component>> takers;  // each a CarryTaker
  };
  static Shared& shared(World& world);
  // No new pick-up may start: an item is held or settling, or another behaviour holds the touch.
  static bool stop(World& world);
  // Whether `item` is carried by some finger (or by taps) in its world.
  static bool isCarried(World& world, const SceneObject& item);

  // One carried item.
  struct Hold {
    uint64_t id = 0;
    int finger = kNoFinger;  // kNoFinger once it is carried by taps
    Ref<SceneObject> item;
    Vec3 offset;              // item minus finger, kept while the finger moves
    Vec3 pickedUpAt;          // the item's world position when it was picked up
    bool releasing = false;   // the finger lifted: the drop follows after the wait
    bool tapCarried = false;  // lifted by a tap, waiting for the next touch
    bool onItsWay = false;    // carried by taps, on its arc to where a tap sent it
    Vec3 arcTo;               // where the arc ends
    bool downOnLift = false;  // carried by taps, to be put down when the sending touch lifts
    // The touch that picked it up, to tell a tap from a drag.
    Vec2 downAt;
    double downTime = 0;
    bool wentFar = false;
    TouchClaim claim;
  };
  const std::vector<std::unique_ptr<Hold>>& holds() const { return holds_; }
  // The item `finger` carries, or nullptr.
  SceneObject* heldBy(int finger) const;
  // Whether `item` is lifted by a tap and waits for the touch that sends it.
  bool carriedByTaps(const SceneObject& item) const;

  // Every item puts itself on this layer, so a room can pick items up without setting it.
  LayerMask interactableLayer = Layers::mask({"InteractableObject"});
  bool isScalingEffectUse = true;
  float TopYLimit = 0;
  float BottomYLimit = -2;
  float minScaling = 0.4f;
  float maxScaling = 1;
  Ref<Camera> myCamera;
  Vec3 offset;
  Vec3 curScreenPoint;
  Vec3 curPosition;
  float screenMaxHeight = 0;

  // ---- a child's help: the game's own settings ----
  // How near the item's body a free spot takes a drop, in millimetres on the screen (the same
  // to a finger on every screen); 0 keeps the drop search exactly as the room's areas alone say.
  float dropReach = 0;
  // A carried item grows a little and casts a soft shadow until it is at rest.
  bool isLiftShown = false;
  // Played at touch-down with the lift, for an item that has no pick-up sound of its own.
  AudioClipRef liftSound;
  // The spot or area that would take the carried item glows.
  bool isDropTargetShown = false;
  // Played once when a target lights up, the first time in a carry.
  AudioClipRef dropTargetSound;

  void OnTouchBegin(Vec3 mosPos);
  void OnTouchMoved();
  void OnTouchEnded();
  void ChangeMyScaleAccordingToWorld(Node& objectToScale);
  // The other fingers' touches, from the dispatcher's finger events.
  void OnFingerDown(int finger, Vec3 screen);
  void OnFingerMoved(int finger);
  void OnFingerEnded(int finger);

  // Holds `item` for `finger` as a pick-up does, claiming the finger: the hand-item tap pulls an
  // item out of a hand this way.
  void hold(Interactable& item, int finger);
  // The held item has been put somewhere by another behaviour (the character bar took a
  // character back): the hold ends without a drop. The first form ends `selectedItem`'s hold.
  void handOver();
  void handOver(const SceneObject& item);
  // How much bigger a carried item is drawn than its carried size: 1 without the lift.
  float liftFactor() const;
  // The reach of a drop in world units at the current camera and screen; 0 without one.
  float dropReachInWorld() const;

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void lateUpdate() override;

 private:
  void touchBegan(int finger, Vec3 screen);
  void touchMoved(int finger);
  void touchEnded(int finger);
  void pickUp(Interactable& item, int finger, Vec3 screen);
  // Whether `finger` may pick something up now.
  bool mayPickUp(int finger) const;
  // Whether `item` is held, settling or carried inside a held item: no finger may take it.
  bool busy(const Interactable& item) const;
  // The release sequence: the short wait lets a lifted finger settle before the drop.
  Sequence x(uint64_t holdId);
  // The end of the release: the held item's drop, then the hold ends.
  void letGo(uint64_t holdId);
  Hold* holdOf(int finger);
  Hold* holdById(uint64_t id);
  Hold* holdOfItem(const SceneObject& item) const;
  Hold* tapCarried();
  void endHold(uint64_t id);
  // selectedItem follows the primary finger's hold; a hold in its release wait keeps it.
  void refreshSelected();
  Vec2 fingerPosition(int finger) const;
  void carryTo(Hold& hold, Vec2 screen);
  float heightScale(float worldY) const;
  Shared& shared() const;
  // A taker that takes `item` let go where it is now; false when none does.
  bool offerToTakers(Interactable& item);

  // ---- tap-to-carry (item_mover_tap_carry.cpp) ----
  static bool tapToCarryOn();
  bool wasTap(const Hold& hold) const;
  void keepLifted(Hold& hold);
  Sequence whileCarriedByTaps(uint64_t holdId);
  // A touch while an item is carried by taps: where it sends the item.
  void deliver(Hold& hold, int finger, Vec3 screen);
  void sendAlongArc(Hold& hold, Vec3 to);
  // Let go where it is, to a taker that wants it there, else to its drop.
  void putDown(uint64_t holdId);
  // The room is left while an item is carried by taps: it lands where it was sent.
  void finishTapCarry(uint64_t holdId);

  std::vector<std::unique_ptr<Hold>> holds_;
  uint64_t nextHold_ = 1;
  // The touch that sent a tap-carried item on its way: owned until it lifts, so it pans nothing.
  TouchClaim deliveringTouch_;
  CarryCues cues_;
};

}  // namespace playrooms
