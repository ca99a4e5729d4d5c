// The registered designer fields read scene JSON as the format document describes.
#include <gtest/gtest.h>

#include "platform/anim/anim_player.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/line_view.h"
#include "platform/anim/particle_emitter.h"
#include "platform/core/world.h"

using namespace playrooms;

namespace {

// Fills component fields from JSON by way of the type registry, then checks the typed values. The
// anim types must be registered first, because readFields looks up each JSON key among the
// component's registered fields and calls that field's reader. The readers want a context for
// references to scene objects; this one ignores such requests, so fields that need them cannot be
// tested with it.
struct NoRefs : FieldReadContext {
  void resolveLater(const std::string&, std::function<std::string(SceneObject&)>) override {}
};

void readFields(Component& c, const json& fields) {
  NoRefs ctx;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* f = c.type().findField(it.key());
    // An unknown key ends the reading at once, and the keys after it stay unread.
    ASSERT_NE(f, nullptr) << c.typeName() << " has no field " << it.key();
    f->read(c, it.value(), ctx);
  }
}

TEST(AnimTypes, FieldsReadFromSceneJson) {
  registerAnimTypes(TypeRegistry::global());
  World world;
  auto& o = world.createObject("Toy");

  auto& player = o.addComponent<AnimPlayer>();
  readFields(player, json::parse(R"({"clips": ["anims/bounce.clip.json", "anims/wobble.clip.json"],
      "states": [{"name": "Shake", "clip": "wobble", "speed": 2}, {"name": "Hop", "clip": "anims/bounce.clip.json"}],
      "playOnStart": false})"));
  ASSERT_EQ(player.clips().size(), 2u);
  EXPECT_EQ(player.clips()[1]->name, "wobble");
  ASSERT_EQ(player.states.size(), 2u);
  EXPECT_EQ(player.states[0].speed, 2);
  // The state names a file path and still gets the same clip object as the list.
  EXPECT_EQ(player.states[1].clip, player.clips()[0]);  // one cached clip per file
  // Read from an array, yet written as an object with state names as keys.
  EXPECT_EQ(player.type().findField("states")->write(player)["Shake"]["speed"], 2);

  auto& fx = o.addComponent<ParticleEmitter>();
  readFields(fx, json::parse(R"({"rate": 25, "startColor": "#ff0000", "looping": false, "sortingLayerName": "UI"})"));
  EXPECT_EQ(fx.rate, 25);
  // Six hex digits carry no alpha, so it becomes 1.
  EXPECT_EQ(fx.startColor, (Color{1, 0, 0, 1}));

  auto& line = o.addComponent<LineView>();
  readFields(line, json::parse(R"({"positions": [[0, 0], [1, 2, 3]], "positionCount": 3, "material": [0, 1, 0]})"));
  // Two points are given, but the count field makes it three.
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.getPosition(1), (Vec3{1, 2, 3}));
  EXPECT_EQ(line.material.color, (Color{0, 1, 0, 1}));

  NoRefs ctx;
  EXPECT_THROW(player.type().findField("clips")->read(player, json::parse(R"(["anims/none.clip.json"])"), ctx),
               FieldError);
  // A state must name its clip; speed alone is rejected.
  EXPECT_THROW(player.type().findField("states")->read(player, json::parse(R"({"X": {"speed": 1}})"), ctx),
               FieldError);
}

}  // namespace
