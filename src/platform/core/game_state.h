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
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/world.h"

namespace playrooms {

class GameState : public WorldSystem {
 public:
  explicit GameState(World&) {}

  template <class S>
  S& get() {
    for (auto& [type, block] : blocks_)
      if (type == typeid(S)) return *static_cast<S*>(block.get());
    auto owned = std::make_shared<S>();
    S& ref = *owned;
    blocks_.emplace_back(typeid(S), std::move(owned));
    return ref;
  }

  // Shortcut for behaviours: the block of S in the world `world`.
  template <class S>
  static S& of(World& world) {
    return world.system<GameState>().get<S>();
  }

 private:
  // Shared, type-erased owners; a handful of blocks, so a list is quickest to search.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> blocks_;
};

}  // namespace playrooms
