// SeedBag: on each seed bag. When the child lets go of a bag that has landed on the dug bed, the
// bag tips over the hole, the seeds fall for 2 s, the bag rights itself, the flower gets this
// bag's picture and the bed waits for the shovel to close the hole. A bag let go elsewhere is
// draggable again after 0.5 s.
//
// A bag whose number names no picture of the bed leaves the flower's picture as it was and
// still finishes the sowing, so the garden can always be completed; the validator reports it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/motion/sequence.h"

namespace playrooms {

class Interactable;
class MudDigging;
class ParticleEmitter;

class SeedBag : public Behaviour {
 public:
  Ref<Interactable> Bag;  // the bag item, taken at start; its first child holds the falling seeds
  Ref<SceneObject> Mud;   // the bed this bag sows into; set when sowing starts
  int numberOfBag = 0;    // index into the bed's FlowerImage of the flower this bag sows

  // The bag was let go: it stays put until the sowing (or the 0.5 s wait) is over.
  void OnActionEnd();
  // Starts the sowing sequence: wait for the drop, then sow if the bag is on the bed.
  void StartSeeding();

  void start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Sequence seeding();
  ParticleEmitter& seeds() const;
  void finish(MudDigging& bed);
};

}  // namespace playrooms
