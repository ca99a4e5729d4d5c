// The small room of the item tests with characters in it: a character rig built in code (pick-up
// box, two hands that hold, three dresses, two pairs of shoes, clips for idle, sitting, lying
// and holding), a character bar on the camera with its button, and clothing items.
#pragma once

#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "characters/characters_types.h"
#include "characters/cloth_attacher_objects.h"
#include "characters/cloth_attacher_objects2.h"
#include "items/room_fixture.h"
#include "platform/anim/anim_player.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_types.h"

namespace playrooms::testing {

// The loop flag is on unless the caller turns it off, and the rig below passes only names, so its
// idle, sit, lie and hold clips all loop with a length of 1.
inline Clip namedClip(const std::string& name, bool loop = true) {
  auto c = std::make_shared<AnimClip>();
  c->name = name;
  c->length = 1;
  c->loop = loop;
  return c;
}

// The recipe text is given here, with the path built from the name: voice("sparkle") becomes
// "sounds/sparkle.sound.json". Each voice has the same short tone, so a test can tell them apart
// only by looking for the name in the played clip.
inline AudioClipRef voice(const std::string& name) {
  return AudioLibrary::fromRecipeText("sounds/" + name + ".sound.json",
                                      R"({"voices": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})");
}

class CharacterRoom : public Room {
 protected:
  // The base set-up runs first, then the type groups go into the one global registry that the
  // tests share.
  void SetUp() override {
    Room::SetUp();
    TypeRegistry& r = TypeRegistry::global();
    registerPhysicsTypes(r);
    registerAudioTypes(r);
    registerAnimTypes(r);
    registerUiTypes(r);
    registerCharacterTypes(r);
  }

  // A character whose feet (its pivot) are at `position`; with a parent, local to it.
  CharacterManager& character(const std::string& name, Vec3 position, Node* parent = nullptr) {
    auto& root = world.createObject(name, parent);
    root.tag = "Character";
    if (parent) root.node().setLocalPosition(position);
    else root.node().setPosition(position);
    // The box is 3 high and its centre is 1.5 above the pivot, so its lower edge is at the feet.
    // With feet at y -4 it covers y -4 to -1, and 0.6 to either side.
    auto& pickUp = root.addComponent<BoxCollider>();
    pickUp.setSize({1.2f, 3});
    pickUp.setOffset({0, 1.5f});
    auto& player = root.addComponent<AnimPlayer>();
    player.clipList = {namedClip("idle"), namedClip("sit"), namedClip("lie"), namedClip("hold")};
    auto& body = world.createObject("Body", &root.node());
    body.node().setLocalPosition({0, 1.5f, 0});
    auto& bodyView = body.addComponent<SpriteView>();
    bodyView.sprite = boxSprite(1, 2);
    bodyView.sortingOrder = 4;
    auto& c = root.addComponent<CharacterManager>();
    c.CharacterVoices = {voice("giggle"), voice("ooh"), voice("hum")};
    for (int side = 0; side < 2; ++side) {
      // Index 0 is the left hand, at negative x. The same index goes into arrayOfHands, so a test
      // hides the left hand through arrayOfHands[0].
      auto& hand = world.createObject(side == 0 ? "PlacingObjectForLeftHand" : "PlacingObjectForRightHand", &body.node());
      hand.node().setLocalPosition({side == 0 ? -0.8f : 0.8f, -0.3f, 0});
      auto& view = hand.addComponent<SpriteView>();
      view.sprite = boxSprite(0.3f, 0.3f);
      view.sortingOrder = 8;
      auto& box = hand.addComponent<BoxCollider>();
      box.setSize({0.6f, 0.6f});
      auto& area = hand.addComponent<PlacingObjectData>();
      area.isManualMode = true;
      area.sortingOrderOfPlacingObject = 12;
      area.UseAnimattorOfParent = true;
      // The hand has no player of its own and points at the one on the root. The clip named below
      // must be in that player's clipList.
      area.MyParent = Ref<AnimPlayer>(&player);
      area.clipToPlay = "hold";
      auto& holdPoint = world.createObject("HoldPoint", &hand.node());
      area.arrayOfPoints.emplace_back(&holdPoint.node());
      c.arrayOfHands[static_cast<size_t>(side)] = Ref<Node>(&hand.node());
    }
    for (int i = 0; i < 3; ++i) {
      auto& dress = world.createObject("Dress" + std::to_string(i), &body.node());
      dress.addComponent<SpriteView>().sprite = boxSprite(1, 1.5f);
      // Only the first dress is on at the start, so the first garment swapped in is exchanged for
      // number 0. The shoes below follow the same rule.
      dress.setActive(i == 0);
      c.arrayOfDress.emplace_back(&dress);
    }
    for (int i = 0; i < 2; ++i) {
      auto& shoes = world.createObject("Shoes" + std::to_string(i), &body.node());
      shoes.addComponent<SpriteView>().sprite = boxSprite(1, 0.3f);
      shoes.setActive(i == 0);
      c.arrayOfShoes.emplace_back(&shoes);
    }
    return c;
  }

  // A bar on the camera with `points` standing points 2 units apart, `width` wide, and its
  // button. Build the room first.
  CharacterBarController& bar(int points, float width = 20) {
    // The button is made without a parent because clickBar looks it up by the path "/PanelButton".
    auto& button = world.createObject("PanelButton");
    button.addComponent<UiButton>();
    auto& o = world.createObject("CharacterBar", &cameraObject->node());
    o.node().setLocalPosition({0, -6.1f, 10});
    auto& strip = o.addComponent<SpriteView>();
    strip.sprite = boxSprite(width, 2.2f);
    auto& b = o.addComponent<CharacterBarController>();
    b.characterPanelTransform = Ref<Node>(&button.node());
    // This centres the row on the bar: with 4 points, first is -3 and the points are at -3, -1, 1
    // and 3. A single point is at 0.
    float first = -static_cast<float>(points - 1);
    for (int i = 0; i < points; ++i) {
      auto& p = world.createObject("Point", &o.node());
      p.node().setLocalPosition({first + 2.0f * static_cast<float>(i), -0.65f, 0});
      b.arrayOfStandingPoints.emplace_back(&p.node());
    }
    return b;
  }
  Node& point(CharacterBarController& b, int i) { return *b.arrayOfStandingPoints[static_cast<size_t>(i)]; }
  // One frame runs after the click, so the caller reads a state the bar has had a frame to update.
  void clickBar() {
    world.findByPath("/PanelButton")->getComponent<UiButton>()->click();
    frame();
  }

  static std::string playing(const CharacterManager& c) { return c.object().getComponent<AnimPlayer>()->currentState(); }
  // A comparison adds 1 when true and 0 when false, so the sum is the number of lines logged as
  // errors.
  int errorLines() const {
    int n = 0;
    for (const auto& l : Log::lines()) n += l.level == LogLevel::Error;
    return n;
  }
};

}  // namespace playrooms::testing
