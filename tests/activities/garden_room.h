// A small garden built in code on the item tests' room: a flower bed with its three areas, its
// looks and a flower, a shovel and seed bags, a strip of ground, and what the watering and the
// play-station tests add on top.
#pragma once

#include <string>

#include "activities/activities_types.h"
#include "activities/mud_digging.h"
#include "activities/seed_bag.h"
#include "activities/shoval_collision.h"
#include "activities/collision_for_water.h"
#include "activities/water_can.h"
#include "activities/water_can_fill.h"
#include "platform/anim/anim_player.h"
#include "furniture/furniture_types.h"
#include "items/room_fixture.h"
#include "platform/anim/particle_emitter.h"
#include "platform/audio/audio_system.h"
#include "platform/core/node.h"

namespace playrooms::testing {

// Builds a small garden as live objects in the test world and wires their components together by
// reference, so that tests can drag tools, step time and read the results straight from the
// components. Order matters: SetUp registers the component types, buildGarden makes the bed that
// seedBag needs for its area, and wateringCan must run before waterTap, which takes a reference to
// the can. The bed's stage is read from which of its three area colliders is enabled and which
// look is active. The small helpers at the end turn those states into plain values for the
// assertions.
inline Sprite namedSprite(const std::string& path) {
  auto s = std::make_shared<SpriteAsset>();
  s->path = path;
  s->pixelWidth = 50;
  s->pixelHeight = 50;
  return s;
}

class GardenRoom : public Room {
 protected:
  // Null until buildGarden has run, like the five pointers after it. They point at objects created
  // in the world and do not own them.
  MudDigging* bed = nullptr;
  PlacingObjectData* digArea = nullptr;
  PlacingObjectData* seedArea = nullptr;
  PlacingObjectData* afterDigArea = nullptr;
  Interactable* shovel = nullptr;
  SceneObject* flower = nullptr;
  static constexpr Vec2 kBed{0, -2};
  static constexpr Vec2 kShovelHome{-6, -3};

  // gtest runs this before each test, so the registrations are repeated for every one. A derived
  // fixture that overrides it has to call this version first, before it builds anything.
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
    // The order is the index that shown() takes: 1 is Closed, 2 Untouched and 3 Hole. The looks
    // are created before the areas and the flower so that they are the bed's first four children;
    // a child added ahead of them would shift every index.
    const char* looks[] = {"Unused", "Closed", "Untouched", "Hole"};
    for (int i = 0; i < 4; ++i) {
      auto& look = world.createObject(looks[i], &mud.node());
      look.addComponent<SpriteView>().sprite = boxSprite(4, 2);
      look.setActive(i == 2);
    }
    // Only the dig area starts enabled, which is the first stage of the bed. All three lie at the
    // same place, so the enabled collider decides what a tool dropped there does.
    digArea = &bedArea("DigArea", true);
    seedArea = &bedArea("SeedArea", false);
    afterDigArea = &bedArea("AfterDigArea", false);
    flower = &world.createObject("Flower", &mud.node());
    flower->addComponent<SpriteView>().sprite = namedSprite("sprites/sprout");
    // The growth tests measure from this width of 0.1: one second of watering on a closed bed
    // takes it to about 0.2.
    flower->node().setLocalScale({0.1f, 0.1f, 1});
    bed->Flower = Ref<SceneObject>(flower);
    // A bag's number is a zero-based index into this list, so bag 2 sows flowers/yellow and 3 is
    // the first number out of range.
    for (const char* f : {"flowers/red", "flowers/blue", "flowers/yellow"}) bed->FlowerImage.push_back(namedSprite(f));

    shovel = &item("Shovel", {kShovelHome.x, kShovelHome.y, 0}, {1, 2});
    // The shovel is accepted by two areas because it visits the bed twice, first to dig and later
    // to close the hole. The seed area takes only bags.
    accept(*shovel, *digArea);
    accept(*shovel, *afterDigArea);
    shovel->object().addComponent<ShovalCollision>().Shoval = Ref<Interactable>(shovel);
    frame();
  }

  // Call after buildGarden, since the bag is accepted by seedArea. The number is not checked here,
  // which lets a test hand in one that has no picture.
  Interactable& seedBag(const std::string& name, Vec2 at, int number) {
    Interactable& bag = item(name, {at.x, at.y, 0}, {1});
    auto& seeds = world.createObject(name + "Seeds", &bag.node());
    seeds.addComponent<ParticleEmitter>();
    bag.object().addComponent<SeedBag>().numberOfBag = number;
    accept(bag, *seedArea);
    frame();
    return bag;
  }

  // The can at `at`: a tilting body with the two water layers and the pouring water, and a
  // trigger below the spout that meets the bed. It is a plain item, for the tap and bed tests
  // to move about.
  WaterCan* can = nullptr;
  // Null until wateringCan runs, as is can. A second call would point both at the new can.
  CollisionForWater* spout = nullptr;
  Interactable& wateringCan(Vec2 at) {
    // The local variable hides the inherited item() from its own declaration on, so the call has
    // to go through this->.
    Interactable& item = this->item("Can", {at.x, at.y, 0}, {1});
    auto& body = world.createObject("Body", &item.node());
    can = &item.object().addComponent<WaterCan>();
    // The layers and the pouring water are children of the body and tilt with it, while the item
    // itself stays upright.
    can->CanToRotate = Ref<SceneObject>(&body);
    can->LowerLayer = Ref<SpriteView>(&layer("Lower", body));
    can->UpperLayer = Ref<SpriteView>(&layer("Upper", body));
    auto& pour = world.createObject("Pour", &body.node());
    can->waterParticles = Ref<ParticleEmitter>(&pour.addComponent<ParticleEmitter>());
    auto& trigger = world.createObject("Spout", &item.node());
    // The trigger hangs on the item and not on the body, so the tilt does not swing it off the bed
    // and end the contact that started it.
    trigger.node().setLocalPosition({0.6f, -0.4f, 0});
    trigger.addComponent<BoxCollider>().setSize({0.4f, 0.4f});
    trigger.getComponent<BoxCollider>()->setIsTrigger(true);
    spout = &trigger.addComponent<CollisionForWater>();
    spout->WC = Ref<WaterCan>(can);
    frame();
    return item;
  }
  float lowerLevel() { return can->LowerLayer->size.y; }
  float upperLevel() { return can->UpperLayer->size.y; }
  // Writes the levels directly, without running the tap. IsFilling and IsEmpty keep their values,
  // so a test that needs them changed sets them itself.
  void fill(float lower, float upper) {
    can->LowerLayer->size.y = lower;
    can->UpperLayer->size.y = upper;
  }

  // The tap corner at x = 8: the tap (a 1 x 1 box) with its stream, the spot under it and the
  // splash beside it.
  WaterCanFill* tapCorner = nullptr;
  static constexpr Vec2 kTap{8, 1};
  // Needs the can to exist, because its object is dereferenced for the reference below.
  void waterTap() {
    auto& corner = world.createObject("TapCorner");
    tapCorner = &corner.addComponent<WaterCanFill>();
    auto& tap = world.createObject("Tap", &corner.node());
    tap.node().setPosition({kTap.x, kTap.y, 0});
    tap.addComponent<BoxCollider>().setSize({1, 1});
    tap.addComponent<AnimPlayer>();
    // Has to stay the tap's first child, as stream() fetches it by index 0. Its height of 2 is the
    // full fall to the ground; the watering tests expect 1 while the can stands below.
    world.createObject("Stream", &tap.node()).node().setLocalScale({1, 2, 1});
    auto& spot = world.createObject("Spot", &corner.node());
    spot.node().setPosition({kTap.x, -1, 0});
    auto& splash = world.createObject("Splash", &corner.node());
    // Starts with no width, so the x scale read by splash() is exactly what the running tap has
    // added.
    splash.node().setLocalScale({0, 0, 1});
    tapCorner->WaterCan = Ref<SceneObject>(&can->object());
    tapCorner->CheckChildOf = Ref<Node>(&spot.node());
    tapCorner->TapToPress = Ref<SceneObject>(&tap);
    tapCorner->GroundSplash = Ref<SceneObject>(&splash);
    tapCorner->TapOn = clipNamed("TapOn");
    tapCorner->TapOff = clipNamed("TapOff");
    tapCorner->TapClick = soundNamed("tap_click");
    tapCorner->WaterRunning = soundNamed("water_running");
    frame();
  }
  Node& stream() { return tapCorner->TapToPress->node().child(0); }
  Vec3 splash() { return tapCorner->GroundSplash->node().localScale(); }
  // Moves the can by parenting, since the tap corner is given the spot as CheckChildOf. The parent
  // changes before the position in both branches: a local zero then means the spot at (8, -1), and
  // (2, -3) is meant in world units.
  void standCanUnderTap(bool under) {
    if (under) {
      can->node().setParent(tapCorner->CheckChildOf.get(), false);
      can->node().setLocalPosition({0, 0, 0});
    } else {
      can->node().setParent(nullptr);
      can->node().setPosition({2, -3, 0});
    }
  }
  static Clip clipNamed(const std::string& name) {
    auto clip = std::make_shared<AnimClip>();
    clip->name = name;
    return clip;
  }
  // Builds the clip from text in memory, so no sound file has to exist. The name becomes part of
  // the path.
  static AudioClipRef soundNamed(const std::string& name) {
    return AudioLibrary::fromRecipeText("sounds/" + name + ".sound.json",
                                        R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})");
  }

  bool shown(int lookIndex) { return bed->node().child(lookIndex).object().activeSelf(); }
  std::string flowerPicture() { return flower->getComponent<SpriteView>()->sprite->path; }
  // Starts the drag from where the tool is now, so it also works after an earlier drop has moved
  // it.
  void letGoOnBed(Interactable& tool) {
    Vec3 p = tool.node().position();
    drag({p.x, p.y}, kBed, 0);
  }

 private:
  // A layer's water level is the height of its sliced size, so a height of 0 makes a new can start
  // empty.
  SpriteView& layer(const std::string& name, SceneObject& body) {
    auto& view = world.createObject(name, &body.node()).addComponent<SpriteView>();
    view.sprite = boxSprite(0.5f, 0.5f);
    view.drawMode = SpriteDrawMode::Sliced;
    view.size = {0.5f, 0};
    return view;
  }
  // Stores the collider in the bed's field chosen by name; any name other than DigArea or SeedArea
  // ends up in AfterDigArea. The bed must already be set, and its looks created, before the area
  // is added as a child.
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
