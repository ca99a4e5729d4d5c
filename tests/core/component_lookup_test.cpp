// World::findComponents keeps each asked-for class's list up to date as components come and go.
#include <gtest/gtest.h>

#include "platform/core/world.h"

using namespace playrooms;

namespace {

class Light : public Behaviour {};
class Lamp : public Light {};  // a subclass is found as its base
class Other : public Behaviour {};

TEST(ComponentLookup, FindsWhatExistsNowInCreationOrderWhateverCameAndWentSinceTheFirstCall) {
  World world;
  auto& a = world.createObject("A");
  Light& first = a.addComponent<Light>();
  a.addComponent<Other>();
  EXPECT_EQ(world.findComponents<Light>(), std::vector<Light*>{&first});  // the class's list is made here

  auto& b = world.createObject("B");
  Lamp& lamp = b.addComponent<Lamp>();
  auto& c = world.createObject("C");
  Light& hidden = c.addComponent<Light>();
  c.setActive(false);
  EXPECT_EQ(world.findComponents<Light>(), (std::vector<Light*>{&first, &lamp}));
  EXPECT_EQ(world.findComponents<Light>(true), (std::vector<Light*>{&first, &lamp, &hidden}));
  EXPECT_EQ(world.findComponent<Lamp>(), &lamp);

  world.destroy(first);  // reads as gone at once, before the end of the frame frees it
  EXPECT_EQ(world.findComponents<Light>(true), (std::vector<Light*>{&lamp, &hidden}));
  world.frame(1 / 60.0f);
  world.destroy(b);
  Light& later = a.addComponent<Light>();
  world.frame(1 / 60.0f);
  EXPECT_EQ(world.findComponents<Light>(true), (std::vector<Light*>{&hidden, &later}));
  EXPECT_EQ(world.findComponent<Lamp>(), nullptr);
  EXPECT_EQ(world.findComponents<Other>().size(), 1u);
}

}  // namespace
