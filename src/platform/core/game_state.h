// GameState: the state that game classes share across one run of the game: the touch-ownership
// switches, the dispatcher's touch events, the game's mode record, the scene singletons. The
// world owns it, so it outlives scene loads within a run and a new world starts fresh; two
// worlds never see each other's.
//
// Each class keeps its shared state in a plain struct of its own and reaches it through the
// world of the object it runs on:
//
//   struct ItemMover::Shared { bool stop = false; ... };
//   ItemMover::Shared& s = object().world().system<GameState>().get<ItemMover::Shared>();
//
// A block is created with its member defaults on first use.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/world.h"

namespace playrooms {

class GameState : public WorldSystem {
 public:
  explicit GameState(World&) {}

  template <class S>
  S& get() {
    const size_t slot = slotOf<S>();
    if (slot >= blocks_.size()) blocks_.resize(slot + 1);
    std::shared_ptr<void>& block = blocks_[slot];
    if (!block) block = std::make_shared<S>();
    return *static_cast<S*>(block.get());
  }

  // Shortcut for behaviours: the block of S in the world `world`.
  template <class S>
  static S& of(World& world) {
    return world.system<GameState>().get<S>();
  }

 private:
  // Each block type gets a small number of its own, the same in every world, so that a block
  // is found without a search: the switches are read on every touch and every restack.
  static size_t nextSlot() {
    static size_t next = 0;
    return next++;
  }
  template <class S>
  static size_t slotOf() {
    static const size_t slot = nextSlot();
    return slot;
  }
  std::vector<std::shared_ptr<void>> blocks_;  // type-erased owners, by slot
};

}  // namespace playrooms
