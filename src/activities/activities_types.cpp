#include "activities/activities_types.h"

#include <string>

#include "activities/mud_digging.h"
#include "activities/seed_bag.h"
#include "activities/shoval_collision.h"
#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace playrooms {

namespace {

void requireArea(const Ref<Collider>& area, const char* field, std::vector<CheckProblem>& out) {
  if (!area) out.push_back({field, "is required: the bed's stage is set by which area is on"});
  else if (!area->object().getComponent<PlacingObjectData>())
    out.push_back({field, area->object().path() + " has no PlacingObjectData for the tool to land on"});
}

void checkMud(const MudDigging& m, std::vector<CheckProblem>& out) {
  if (m.object().tag != "MudArea") out.push_back({"", "the bed must be tagged MudArea: tools and the can look for it by tag"});
  if (m.node().parent()) out.push_back({"", "the bed must be a top-level object: tools on it find it as their root"});
  if (m.node().childCount() < 4) out.push_back({"", "the bed needs children 1 to 3 for its looks (closed, untouched, hole)"});
  requireArea(m.DigArea, "DigArea", out);
  requireArea(m.SeedArea, "SeedArea", out);
  requireArea(m.AfterDigArea, "AfterDigArea", out);
  if (!m.Flower) out.push_back({"Flower", "is required: the flower that is sown and grows"});
  else if (!m.Flower->getComponent<SpriteView>()) out.push_back({"Flower", m.Flower->path() + " has no SpriteView for its picture"});
  if (m.FlowerImage.empty()) out.push_back({"FlowerImage", "is empty: a bag could sow no flower"});
}

void checkShovel(const ShovalCollision& s, std::vector<CheckProblem>& out) {
  if (!s.Shoval) {
    out.push_back({"Shoval", "is required: the shovel item that digs"});
    return;
  }
  if (!s.Shoval->object().getComponent<SpriteView>()) out.push_back({"Shoval", "the shovel has no SpriteView"});
  const Node& n = s.Shoval->node();
  if (n.childCount() == 0 || !n.child(0).object().getComponent<SpriteView>())
    out.push_back({"Shoval", "the shovel needs a child 0 with a SpriteView: the soil on its blade"});
}

// The bag's number must name a picture of every bed of the scene it may sow into.
void checkSeedBag(const SeedBag& b, std::vector<CheckProblem>& out) {
  if (!b.object().getComponent<Interactable>()) out.push_back({"", "a seed bag needs an Interactable on its own object"});
  const Node& n = b.node();
  if (n.childCount() == 0 || !n.child(0).object().getComponent<ParticleEmitter>())
    out.push_back({"", "a seed bag needs a child 0 with a ParticleEmitter: the falling seeds"});
  for (const MudDigging* bed : b.object().world().findComponents<MudDigging>(true)) {
    if (b.numberOfBag < 0 || static_cast<size_t>(b.numberOfBag) >= bed->FlowerImage.size())
      out.push_back({"numberOfBag", std::to_string(b.numberOfBag) + " is out of range of " + bed->object().path() +
                                         "'s FlowerImage (size " + std::to_string(bed->FlowerImage.size()) + ")"});
  }
}

}  // namespace

void registerActivityTypes(TypeRegistry& r) {
  r.add<MudDigging>("MudDigging")
      .describe("The flower bed (top level, tagged MudArea): dig, sow, close, then water until the flower has grown.")
      .field("isDigged", &MudDigging::isDigged, "The first dig has started; the next shovel drop closes the hole. Set by the game.")
      .field("isSeeded", &MudDigging::isSeeded, "A seed bag has sown into the bed. Set by the game.")
      .field("isReady", &MudDigging::isReady, "The hole has been closed and the flower may grow. Set by the game.")
      .field("DigArea", &MudDigging::DigArea, "Collider of the area the shovel lands on for the first dig; on at start.")
      .field("SeedArea", &MudDigging::SeedArea, "Collider of the area a seed bag lands on; off at start.")
      .field("AfterDigArea", &MudDigging::AfterDigArea, "Collider of the area the shovel lands on to close the hole; off at start.")
      .field("Flower", &MudDigging::Flower, "The flower: its SpriteView gets the bag's picture, its scale grows to 1 while watered.")
      .field("FlowerImage", &MudDigging::FlowerImage, "One flower picture per seed-bag number.")
      .operation("FlowerGrowing", &MudDigging::FlowerGrowing,
                 "Grows the flower by one physics step (0.1 per second) once the hole is closed, until its x scale reaches 1.")
      .check(checkMud);

  r.add<ShovalCollision>("ShovalCollision")
      .describe("On the shovel: let go on the bed it digs the hole, on the sown bed it closes it.")
      .field("Shoval", &ShovalCollision::Shoval, "The shovel item (required); its child 0 draws the soil on the blade.")
      .field("Mud", &ShovalCollision::Mud, "The bed of the current dig. Set by the game.")
      .operation("OnActionEnd", &ShovalCollision::OnActionEnd, "The shovel was let go: holds it and starts the dig sequence.")
      .operation("StartDigging", &ShovalCollision::StartDigging, "Waits 0.5 s for the drop, then digs if the shovel is on the bed.")
      .check(checkShovel);

  r.add<SeedBag>("SeedBag")
      .describe("On a seed bag (an item): let go on the dug bed it sows its flower.")
      .field("Bag", &SeedBag::Bag, "The bag item, the Interactable on this object. Taken by the game at start.")
      .field("Mud", &SeedBag::Mud, "The bed this bag sowed into. Set by the game.")
      .field("numberOfBag", &SeedBag::numberOfBag, "Index into the bed's FlowerImage of the flower this bag sows.")
      .operation("OnActionEnd", &SeedBag::OnActionEnd, "The bag was let go: holds it and starts the sowing sequence.")
      .operation("StartSeeding", &SeedBag::StartSeeding, "Waits 0.5 s for the drop, then sows if the bag is on the bed.")
      .check(checkSeedBag);
}

}  // namespace playrooms
