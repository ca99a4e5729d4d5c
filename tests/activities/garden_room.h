// A small garden built in code on the item tests' room: a flower bed with its three areas, its
// looks and a flower, a shovel and seed bags, a strip of ground, and what the watering and the
// play-station tests add on top.
#pragma once

#include <string>

#include "activities/activities_types.h"
#include "activities/mud_digging.h"
#include "activities/seed_bag.h"
#include "activities/shoval_collision.h"
#include "furniture/furniture_types.h"
#include "items/room_fixture.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/node.h"

namespace playrooms::testing {

inline Sprite namedSprite(const std::string& path) {
  auto s = std::make_shared<SpriteAsset>();
  s->path = path;
  s->pixelWidth = 50;
  s->pixelHeight = 50;
  return s;
}

class GardenRoom : public Room {
 protected:
  MudDigging* bed = nullptr;
  PlacingObjectData* digArea = nullptr;
  PlacingObjectData* seedArea = nullptr;
  PlacingObjectData* afterDigArea = nullptr;
  Interactable* shovel = nullptr;
  SceneObject* flower = nullptr;
  static constexpr Vec2 kBed{0, -2};
  static constexpr Vec2 kShovelHome{-6, -3};

  void SetUp() override {
    Room::SetUp();
    registerFurnitureTypes(TypeRegistry::global());
    registerActivityTypes(TypeRegistry::global());
  }

  // The bed at kBed (4 x 2), its areas all at its centre, three pictures and a flower; the
  // shovel stands on the ground to the left.
  void buildGarden() {
    buildRoom();
    ground("Ground", {0, -3.5f, 0}, 30, 2);
    auto& mud = world.createObject("Bed");
    mud.tag = "MudArea";
    mud.node().setPosition({kBed.x, kBed.y, 0});
    mud.addComponent<BoxCollider>().setSize({4, 2});
    mud.getComponent<BoxCollider>()->setIsTrigger(true);
    bed = &mud.addComponent<MudDigging>();
    const char* looks[] = {"Unused", "Closed", "Untouched", "Hole"};
    for (int i = 0; i < 4; ++i) {
      auto& look = world.createObject(looks[i], &mud.node());
      look.addComponent<SpriteView>().sprite = boxSprite(4, 2);
      look.setActive(i == 2);
    }
    digArea = &bedArea("DigArea", true);
    seedArea = &bedArea("SeedArea", false);
    afterDigArea = &bedArea("AfterDigArea", false);
    flower = &world.createObject("Flower", &mud.node());
    flower->addComponent<SpriteView>().sprite = namedSprite("sprites/sprout");
    flower->node().setLocalScale({0.1f, 0.1f, 1});
    bed->Flower = Ref<SceneObject>(flower);
    for (const char* f : {"flowers/red", "flowers/blue", "flowers/yellow"}) bed->FlowerImage.push_back(namedSprite(f));

    shovel = &item("Shovel", {kShovelHome.x, kShovelHome.y, 0}, {1, 2});
    accept(*shovel, *digArea);
    accept(*shovel, *afterDigArea);
    shovel->object().addComponent<ShovalCollision>().Shoval = Ref<Interactable>(shovel);
    frame();
  }

  Interactable& seedBag(const std::string& name, Vec2 at, int number) {
    Interactable& bag = item(name, {at.x, at.y, 0}, {1});
    auto& seeds = world.createObject(name + "Seeds", &bag.node());
    seeds.addComponent<ParticleEmitter>();
    bag.object().addComponent<SeedBag>().numberOfBag = number;
    accept(bag, *seedArea);
    frame();
    return bag;
  }

  bool shown(int lookIndex) { return bed->node().child(lookIndex).object().activeSelf(); }
  std::string flowerPicture() { return flower->getComponent<SpriteView>()->sprite->path; }
  void letGoOnBed(Interactable& tool) {
    Vec3 p = tool.node().position();
    drag({p.x, p.y}, kBed, 0);
  }

 private:
  PlacingObjectData& bedArea(const std::string& name, bool on) {
    PlacingObjectData& a = area(name, {kBed.x, kBed.y, 0}, {3, 1.5f}, {{0, 0, 0}});
    a.node().setParent(&bed->node());
    a.object().getComponent<Collider>()->setEnabled(on);
    Ref<Collider> c(a.object().getComponent<Collider>());
    if (name == "DigArea") bed->DigArea = c;
    else if (name == "SeedArea") bed->SeedArea = c;
    else bed->AfterDigArea = c;
    return a;
  }
};

}  // namespace playrooms::testing
