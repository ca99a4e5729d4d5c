// TouchClaims: who owns the touches of a room. Everything that takes a touch for itself (an
// item's pick-up, the camera's pan, a locker's press, the character bar's drag, a switch's
// press...) takes a claim for the finger it acts on and ends it when it is done. A claim also
// says what it holds off while it lasts: panning, new pick-ups, both or nothing (a claim that
// only marks the finger as owned).
//
// The switches the game's behaviours test are views of the claims, never written by hand:
// `CameraController.stop` is "some claim holds off panning", `ItemMover.stop` is "some claim
// holds off pick-ups" (see docs/touches.md for every route and who may claim what).
//
// A claim ends when its handle ends it or goes away, when its owner is disabled or destroyed,
// and at every scene change. Before a scene's objects go, every claim that can finish its play
// is asked to (a held item is let go and lands, a settling drop comes to rest), in its own
// scene; whatever is still claimed after that is simply ended. So no claim outlives its room.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace playrooms {

class Component;

// What a claim holds off while it lasts.
enum class ClaimHolds : uint8_t { nothing = 0, panning = 1, pickUps = 2, both = 3 };

// A claim not tied to a finger: a drop coming to rest, a sliding panel.
inline constexpr int kNoFinger = -1;

class TouchClaim;

class TouchClaims : public WorldSystem {
 public:
  explicit TouchClaims(World& world);

  static TouchClaims& of(World& world) { return world.system<TouchClaims>(); }

  // The views that the behaviours test.
  bool panningHeld() const;
  bool pickUpsHeld() const;
  // Whether some claim other than `except`'s owner's holds `finger` (kNoFinger claims never do).
  bool fingerClaimed(int finger, const Component* except = nullptr) const;

  struct Entry {
    uint64_t id = 0;
    const Component* owner = nullptr;
    int finger = kNoFinger;
    ClaimHolds holds = ClaimHolds::nothing;
    std::string purpose;              // for the dump and the log: "hold", "settle", "pan"...
    std::function<void()> finishPlay;  // run before a scene change; may be empty
  };
  const std::vector<Entry>& entries() const { return book_->entries; }

  void componentDisabled(Component& component) override;
  void componentDestroyed(Component& component) override;
  void sceneClearing(World& world) override;

 private:
  friend class TouchClaim;
  struct Book {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
  };
  void endWhere(const std::function<bool(const Entry&)>& which);
  World& world_;
  // Shared with the handles, so that a handle outliving its world ends nothing rather than
  // touching a freed system.
  std::shared_ptr<Book> book_ = std::make_shared<Book>();
};

// A claim as its owner holds it: taken, then ended by end(), by a new take(), or when the
// handle goes away. Move-only.
class TouchClaim {
 public:
  TouchClaim() = default;
  TouchClaim(const TouchClaim&) = delete;
  TouchClaim& operator=(const TouchClaim&) = delete;
  TouchClaim(TouchClaim&& other) noexcept;
  TouchClaim& operator=(TouchClaim&& other) noexcept;
  ~TouchClaim() { end(); }

  // Ends what this handle held, then claims `finger` for `owner`. `finishPlay`, when given, is
  // what the owner does to bring its play to rest if the room is left while it holds this.
  // An owner that is not active and enabled takes nothing: it could never give it back.
  void take(const Component& owner, int finger, ClaimHolds holds, std::string purpose,
            std::function<void()> finishPlay = {});
  void end();
  // Still claimed: not ended by the handle, nor by its owner going away or a scene change.
  bool held() const;
  int finger() const;

 private:
  std::weak_ptr<TouchClaims::Book> book_;
  uint64_t id_ = 0;
};

}  // namespace playrooms
