// Delayed actions: run an owner's operation by name (or a function) some seconds of game time
// later.
//
// Contract:
// - Counted in Time::deltaTime (frozen at time scale 0) and run in the Sequences phase, after
//   the sequences of that frame. An action scheduled during frame F starts counting in frame
//   F + 1, so even a delay of 0 runs in a later frame than the call.
// - Cancelled when the owner component (or its object) is destroyed. Deactivating the object
//   or disabling the component does not cancel it: it still runs.
// - The named form calls callOperation(owner, name) when due; an unknown name logs a warning.
//   Each run is guarded: a throw is logged with the owner and the operation name.
// - cancelInvoke and isInvoking may be called from anywhere, the actions themselves included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace playrooms {

class Component;

using InvokeId = uint64_t;

class DelayedActionRunner : public WorldSystem {
 public:
  explicit DelayedActionRunner(World& world);
  ~DelayedActionRunner() override;

  // `operation` names the action (for cancelInvoke and the logs); an empty `action` calls the
  // owner's operation of that name.
  InvokeId add(Component& owner, std::string operation, float seconds, std::function<void()> action);
  void cancel(const Component& owner, const std::string& operation);
  void cancelAll(const Component& owner);
  bool cancel(InvokeId id);
  bool isPending(const Component& owner, const std::string& operation) const;
  bool isPending(const Component& owner) const;
  size_t pendingCount() const;
  // Those whose owner's object `counts`.
  size_t pendingCount(const std::function<bool(const SceneObject&)>& counts) const;

  void phase(World& world, FramePhase phase) override;
  void componentDestroyed(Component& component) override { cancelAll(component); }

 private:
  struct Action;
  void sweep();

  World& world_;
  std::vector<std::shared_ptr<Action>> actions_;  // scheduling order
  InvokeId nextId_ = 1;
  bool stepping_ = false;
};

InvokeId invokeLater(Component& owner, const std::string& operationName, float seconds);
InvokeId invokeLater(Component& owner, float seconds, std::function<void()> action);
void cancelInvoke(Component& owner, const std::string& operationName);
// Every pending action of the owner, named or not.
void cancelInvoke(Component& owner);
bool cancelInvoke(World& world, InvokeId id);
bool isInvoking(Component& owner, const std::string& operationName);
bool isInvoking(Component& owner);

}  // namespace playrooms
