/*
 * Keeps a world's open touch claims in one shared book, which handles and owner or scene events
 * both edit. A handle's take() appends an entry and remembers its id, and end() erases by that id.
 * Disabling an owner or clearing a scene erases entries without telling the handle, so a handle
 * looks its id up again instead of trusting it.
 */
#include "input/touch_claims.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace playrooms {

namespace {
bool holdsAny(ClaimHolds holds, ClaimHolds what) {
  // Tests shared bits: both (3) & panning (1) gives 1, while pickUps (2) & panning (1) gives 0.
  return (static_cast<uint8_t>(holds) & static_cast<uint8_t>(what)) != 0;
}
}  // namespace

TouchClaims::TouchClaims(World& world) : world_(world) {}

bool TouchClaims::panningHeld() const {
  return std::any_of(book_->entries.begin(), book_->entries.end(),
                     [](const Entry& e) { return holdsAny(e.holds, ClaimHolds::panning); });
}

bool TouchClaims::pickUpsHeld() const {
  return std::any_of(book_->entries.begin(), book_->entries.end(),
                     [](const Entry& e) { return holdsAny(e.holds, ClaimHolds::pickUps); });
}

bool TouchClaims::fingerClaimed(int finger, const Component* except) const {
  if (finger == kNoFinger) return false;
  // With a null `except` every claim on the finger counts, since take() always stores a real
  // owner.
  return std::any_of(book_->entries.begin(), book_->entries.end(),
                     [&](const Entry& e) { return e.finger == finger && e.owner != except; });
}

void TouchClaims::endWhere(const std::function<bool(const Entry&)>& which) {
  std::erase_if(book_->entries, which);
}

void TouchClaims::componentDisabled(Component& component) {
  if (book_->entries.empty()) return;
  endWhere([&](const Entry& e) { return e.owner == &component; });
}

void TouchClaims::componentDestroyed(Component& component) { componentDisabled(component); }

void TouchClaims::sceneClearing(World& world) {
  // A finisher may end its claim and take new ones (a held item let go starts settling); those
  // are finished in turn. The cap only guards against a finisher that keeps claiming anew.
  constexpr size_t kMostFinishers = 64;
  // Ids, not positions: a finisher may add or erase entries, which shifts the vector, so each pass
  // searches again from the front.
  std::vector<uint64_t> finished;
  while (finished.size() < kMostFinishers) {
    auto next = std::find_if(book_->entries.begin(), book_->entries.end(), [&](const Entry& e) {
      return e.finishPlay && std::find(finished.begin(), finished.end(), e.id) == finished.end();
    });
    if (next == book_->entries.end()) break;
    finished.push_back(next->id);
    std::function<void()> finish = next->finishPlay;  // the entry may go while it runs
    world.guarded(next->owner, "finishing its play as the room is left", finish);
  }
  if (!book_->entries.empty()) {
    Log::debug("Touches: " + std::to_string(book_->entries.size()) + " hold(s) ended as the room was left");
    // nextId is not reset, so a handle left over from the old room can't match a later claim.
    book_->entries.clear();
  }
}

// ---- handle ------------------------------------------------------------------------------------

TouchClaim::TouchClaim(TouchClaim&& other) noexcept : book_(std::move(other.book_)), id_(other.id_) {
  // Zeroing the source's id keeps its destructor from ending the claim just moved here.
  other.id_ = 0;
}

TouchClaim& TouchClaim::operator=(TouchClaim&& other) noexcept {
  if (this != &other) {
    // Without this the old entry would stay in the book with no handle to end it.
    end();
    book_ = std::move(other.book_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void TouchClaim::take(const Component& owner, int finger, ClaimHolds holds, std::string purpose,
                      std::function<void()> finishPlay) {
  // Runs before the owner test, so a refused take still leaves the handle empty.
  end();
  if (!owner.isActiveAndEnabled() || owner.isDestroyed()) return;
  TouchClaims& claims = TouchClaims::of(owner.object().world());
  auto& book = *claims.book_;
  id_ = book.nextId++;
  book.entries.push_back({id_, &owner, finger, holds, std::move(purpose), std::move(finishPlay)});
  book_ = claims.book_;
}

void TouchClaim::end() {
  if (id_ == 0) return;
  // The entry's finishPlay is dropped unrun; only sceneClearing calls it.
  if (auto book = book_.lock()) std::erase_if(book->entries, [&](const TouchClaims::Entry& e) { return e.id == id_; });
  id_ = 0;
  book_.reset();
}

bool TouchClaim::held() const {
  auto book = book_.lock();
  if (!book || id_ == 0) return false;
  return std::any_of(book->entries.begin(), book->entries.end(), [&](const TouchClaims::Entry& e) { return e.id == id_; });
}

int TouchClaim::finger() const {
  // kNoFinger also comes back for a live claim without a finger; held() tells the two apart.
  if (auto book = book_.lock())
    for (const auto& e : book->entries)
      if (e.id == id_) return e.finger;
  return kNoFinger;
}

}  // namespace playrooms
