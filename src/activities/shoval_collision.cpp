#include "activities/shoval_collision.h"

#include "activities/mud_digging.h"
#include "activities/tool_steps.h"
#include "items/interactable.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"

namespace playrooms {

namespace {
constexpr float kDropWait = 0.5f;
// The blade's positions relative to the point the shovel stands on.
constexpr Vec3 kLifted{0.26f, 0.28f, 1};
constexpr Vec3 kRest{0, 0, 0};
constexpr Vec3 kThrown{0.523f, -0.547f, 1};
constexpr Color kOpaque{1, 1, 1, 1};
constexpr Color kClear{1, 1, 1, 0};

MudDigging& bedOf(const Ref<SceneObject>& mud) {
  MudDigging* bed = mud->getComponent<MudDigging>();
  if (!bed) throw SetupError(mud->path() + " is tagged MudArea but has no MudDigging");
  return *bed;
}
}  // namespace

void ShovalCollision::start() { Shoval->OnTouchEnded.add(this, &ShovalCollision::OnActionEnd); }

void ShovalCollision::OnActionEnd() {
  Shoval->isAllowToDrag = false;
  StartDigging();
}

void ShovalCollision::StartDigging() { startSequence(*this, digging()); }

Sequence ShovalCollision::digging() {
  co_await wait(kDropWait);  // by then the drop resolution has placed the shovel
  SceneObject& root = node().root().object();
  if (root.tag != "MudArea") {
    Shoval->isAllowToDrag = true;
    co_return;
  }
  // setBedLook() reads Mud, so it has to be set before either dig starts.
  Mud = Ref<SceneObject>(&root);
  Shoval->isAllowToDrag = false;
  MudDigging& bed = bedOf(Mud);
  if (!bed.isDigged) {
    // Set as the dig begins, so the flag tells which dig comes next, not whether this one has
    // finished.
    bed.isDigged = true;
    openingDig(bed);
  } else {
    closingDig(bed);
  }
}

void ShovalCollision::openingDig(MudDigging& bed) {
  Ref<MudDigging> mud(&bed);
  std::vector<ToolStep> steps = {
      {kLifted, nullptr},
      {kRest, [this] { shovelView().sortingOrder = 3; bladeView().sortingOrder = 4; }},
      // The soil comes up on the blade and the hole is there: one look gives way to the next in
      // the same step, so the bed never vanishes.
      {kLifted, [this] { setBedLook(2, false); setBedLook(3, true); bladeView().color = kOpaque; }},
      {kThrown, [this] { shovelView().sortingOrder = 6; bladeView().sortingOrder = 7; }},
      {kRest, [this] { bladeView().color = kClear; }},
  };
  runToolSteps(object().world().system<TweenRunner>(), *this, Shoval->node(), std::move(steps), [this, mud] {
    shovelView().sortingOrder = 8;
    bladeView().sortingOrder = 9;
    mud->DigArea->setEnabled(false);
    mud->SeedArea->setEnabled(true);
    finish();
  });
}

void ShovalCollision::closingDig(MudDigging& bed) {
  Ref<MudDigging> mud(&bed);
  std::vector<ToolStep> steps = {
      {kThrown, nullptr},
      {kLifted, [this] { bladeView().color = kOpaque; }},
      {kRest, nullptr},
      // The soil goes back into the hole: the hole and the closed bed swap in one step (a 0.5 s
      // pause), so the bed never vanishes.
      {kRest, [this] { setBedLook(3, false); setBedLook(1, true); bladeView().color = kClear; }},
  };
  runToolSteps(object().world().system<TweenRunner>(), *this, Shoval->node(), std::move(steps), [this, mud] {
    shovelView().sortingOrder = 8;
    mud->AfterDigArea->setEnabled(false);
    mud->isReady = true;
    finish();
  });
}

void ShovalCollision::finish() {
  Shoval->isAllowToDrag = true;
  // The area it stood on is off now: the drop resolution treats it as let go outside any area.
  Shoval->InteractedWith();
}

SpriteView& ShovalCollision::shovelView() const {
  SpriteView* v = Shoval->object().getComponent<SpriteView>();
  if (!v) throw SetupError(Shoval->object().path() + " has no SpriteView for the shovel's depth");
  return *v;
}

SpriteView& ShovalCollision::bladeView() const {
  Node& shovel = Shoval->node();
  if (shovel.childCount() == 0) throw SetupError(Shoval->object().path() + " has no child 0 for the soil on the blade");
  SpriteView* v = shovel.child(0).object().getComponent<SpriteView>();
  if (!v) throw SetupError(shovel.child(0).object().path() + " (the blade's soil) has no SpriteView");
  return *v;
}

void ShovalCollision::setBedLook(int child, bool shown) const {
  Node& bed = Mud->node();
  // The count must exceed the index: asking for child 3 needs at least four children.
  if (bed.childCount() <= static_cast<size_t>(child))
    throw SetupError(Mud->path() + " has no child " + std::to_string(child) + " for the bed's look");
  bed.child(child).object().setActive(shown);
}

}  // namespace playrooms
