// Every screen of the game at the phone and tablet shapes it ships for, with and without a banner
// over the top: no UI button reaches under the banner's strip or out of the safe area, no two
// buttons overlap (every room card is whole and clear of the corner buttons), and in every room
// no corner button covers something a child reaches for (a draggable item, a free spot, a tap
// target, a character on the open bar) at the start or anywhere the camera can pan.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "input/camera_controller.h"
#include "items/interactable.h"
#include "items/placing_object_data.h"
#include "platform/ads/simulated_ads_service.h"
#include "platform/core/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/scene_start.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace playrooms::test {
namespace {

struct ScreenShape {
  const char* name;
  int width, height;
  SafeInsets notch;
};

// 16:9, 4:3, 20:9 and a 19.5:9 phone whose notch sits at the left in landscape.
const ScreenShape kShapes[] = {
    {"1280x720", 1280, 720, {}},          {"1920x1080", 1920, 1080, {}}, {"1024x768", 1024, 768, {}},
    {"2048x1536", 2048, 1536, {}},        {"2400x1080", 2400, 1080, {}},
    {"2340x1080 notch", 2340, 1080, {.left = 96, .right = 0, .top = 0, .bottom = 0}},
};

// The game's screens: the menu, the loading screen, the room choice and every room.
const int kScenes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Behaviours that answer a tap or a press on their own collider.
const std::set<std::string> kTapTypes = {
    "LockerObject",       "CurtainHandler", "DoorScripts",       "CellDoorHandler",   "SwitcherObject",
    "StateChangerObject", "ObjectGenerator", "ThreadHandler",    "HingeMachinesObjects", "ForHandItemTapped",
    "ForBaking",          "WaterCanFill",   "ActionHandler"};

constexpr float kSlack = 2;  // pixels two rects may share before they count as overlapping

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
         b.y + kSlack < a.y + a.height;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string show(const ScreenRect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return s.str();
}

// Something of the room a child reaches for, with its box in world units.
struct Reachable {
  std::string what;  // "item /Room/Mug", "spot /Shelf/Point", ...
  Box box;
  bool pans = true;  // moves across the screen as the camera pans (not so on the open bar)
};

class ScreenFit : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes(TypeRegistry::global());
    Prefs::global().close();
    Prefs::global().setInt("PolicyOff", 100);  // past the consent screens, as every later start
    Prefs::global().setInt("ConsentSet", 1);
  }
  void TearDown() override {
    Prefs::global().close();
    Device::reset();
  }

  // Loads `index` on a screen of this shape, with the banner's strip over the top or not, and runs
  // it past its opening (the cover, the menu's intro).
  void open(World& world, int index, const ScreenShape& shape, bool banner) {
    world.screen().width = shape.width;
    world.screen().height = shape.height;
    setUpWorldSystems(world);
    UiSystem& ui = world.system<UiSystem>();
    const SafeInsets none{};
    if (shape.notch.left != none.left || shape.notch.right != none.right || shape.notch.top != none.top ||
        shape.notch.bottom != none.bottom)
      ui.simulateNotch(shape.notch);
    ASSERT_EQ(loadStartSceneIndex(world, index), "");
    ui.reserveTopStrip(banner ? SimulatedAdsService::bannerHeight(shape.height) : 0);
    run(world, 2.4);
  }
  static void run(World& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) world.frame(1.0f / 30);
  }

  // Every button laid out now, outside the open modal panels.
  static std::vector<std::pair<std::string, ScreenRect>> buttons(World& world) {
    std::vector<std::pair<std::string, ScreenRect>> out;
    for (const UiElement& e : world.system<UiSystem>().layout()) {
      UiButton* b = e.object->getComponent<UiButton>();
      if (!b || !b->enabled() || inOpenModal(*e.object)) continue;
      out.emplace_back(e.object->path(), e.rect);
    }
    return out;
  }
  static bool inOpenModal(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parentObject())
      if (p->getComponent<ModalPanel>()) return true;
    return false;
  }

  // The room's draggable items, free spots and tap targets, and the characters on its open bar.
  static std::vector<Reachable> reachables(World& world) {
    std::vector<Reachable> out;
    for (SceneObject* o : world.allObjects()) {
      if (!o->activeInHierarchy()) continue;
      Collider* c = o->getComponent<Collider>();
      const bool onBar = [&] {
        auto* ch = o->getComponent<CharacterManager>();
        return ch && ch->isInCharacterBar;
      }();
      if (auto* item = o->getComponent<Interactable>(); item && item->isAllowToDrag && c && c->enabled() && !onBar)
        out.push_back({"item " + o->path(), c->bounds()});
      for (const auto& comp : o->components())
        if (!comp->isDestroyed() && comp->enabled() && kTapTypes.count(comp->typeName()) && c && c->enabled())
          out.push_back({"tap target " + o->path() + " (" + comp->typeName() + ")", c->bounds()});
      if (auto* area = o->getComponent<PlacingObjectData>(); area && c && c->enabled())
        for (const Ref<Node>& point : area->arrayOfPoints)
          if (point && point->childCount() == 0 && point->object().activeInHierarchy()) {
            const Vec3 p = point->position();
            out.push_back({"spot " + point->object().path(), {{p.x, p.y, 0}, {0.25f, 0.25f, 1}}});
          }
    }
    return out;
  }
  static std::vector<Reachable> barCharacters(World& world) {
    std::vector<Reachable> out;
    for (CharacterManager* ch : world.findComponents<CharacterManager>())
      if (ch->isInCharacterBar)
        if (Collider* c = ch->object().getComponent<Collider>())
          out.push_back({"character on the open bar " + ch->object().path(), c->bounds(), false});
    return out;
  }

  // The box's rect on screen, widened by how far it travels while the camera pans.
  static ScreenRect onScreen(World& world, const Reachable& r) {
    Camera& camera = *Camera::main(world);
    const Vec3 lo = camera.worldToScreenPoint({r.box.center.x - r.box.extents.x, r.box.center.y - r.box.extents.y, 0});
    const Vec3 hi = camera.worldToScreenPoint({r.box.center.x + r.box.extents.x, r.box.center.y + r.box.extents.y, 0});
    ScreenRect rect = ScreenRect::fromMinMax({lo.x, lo.y}, {hi.x, hi.y});
    CameraController* pan = CameraController::shared(world).instance.get();
    if (!r.pans || !pan) return rect;
    const float x = camera.node().position().x;
    const float ppu = camera.viewport().height / (2 * camera.orthographicSize);
    const float left = std::min(pan->minimum_CameraX, pan->maximum_CameraX), right = std::max(pan->minimum_CameraX, pan->maximum_CameraX);
    rect.x -= (right - x) * ppu;  // the camera at its right end puts the thing furthest left
    rect.width += (right - left) * ppu;
    return rect;
  }

  // Every fault of one screen, a line each.
  std::vector<std::string> faults(World& world) {
    std::vector<std::string> out;
    const ScreenRect safe = safeAreaRect(world.screen());
    const auto all = buttons(world);
    for (size_t i = 0; i < all.size(); ++i) {
      if (!inside(all[i].second, safe))
        out.push_back(all[i].first + " " + show(all[i].second) + " is not whole in the safe area below any banner " + show(safe));
      for (size_t j = i + 1; j < all.size(); ++j)
        if (overlap(all[i].second, all[j].second)) out.push_back(all[i].first + " overlaps " + all[j].first);
    }
    if (!CameraController::shared(world).instance) return out;  // not a room
    auto check = [&](const std::vector<Reachable>& things) {
      for (const Reachable& r : things) {
        const ScreenRect rect = onScreen(world, r);
        for (const auto& [path, b] : all)
          if (overlap(b, rect)) out.push_back(path + " covers " + r.what);
        if (world.screen().coveredTop > 0 && rect.y + rect.height > gameRect(world.screen()).height + kSlack &&
            rect.y < world.screen().height)
          out.push_back(r.what + " reaches under the banner");
      }
    };
    check(reachables(world));
    if (CharacterBarController* bar = CharacterBarController::shared(world).instance.get()) {
      bar->PanelButtonFunction();
      run(world, 1.5);
      check(barCharacters(world));
    }
    return out;
  }
};

TEST_F(ScreenFit, EveryScreenFitsEveryShapeWithAndWithoutABanner) {
  for (int index : kScenes)
    for (const ScreenShape& shape : kShapes)
      for (bool banner : {false, true}) {
        SCOPED_TRACE(std::string("scene ") + std::to_string(index) + " at " + shape.name + (banner ? " with a banner" : ""));
        World world;
        open(world, index, shape, banner);
        for (const std::string& f : faults(world)) ADD_FAILURE() << f;
      }
}

}  // namespace
}  // namespace playrooms::test
