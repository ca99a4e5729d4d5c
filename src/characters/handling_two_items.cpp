/*
 * Lets a piece leave its holder and brings it back with its partner. start() stores the parent and
 * local position that both ways back rely on, and the collider is live only between SetInHands()
 * and the return. BackToInitial() restores the holder and then calls the brother, whose
 * CallFromBrother() moves only itself, so the two never call each other in a loop.
 */
#include "characters/handling_two_items.h"

#include "items/interactable.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/core/world.h"
#include "platform/motion/tween.h"

namespace playrooms {

namespace {
constexpr float kGlideSeconds = 0.8f;
}  // namespace

void HandlingTwoItems::start() {
  myCollider = Ref<BoxCollider>(object().getComponent<BoxCollider>());
  initialParent = Ref<Node>(node().parent());
  initialPos = node().localPosition();
  myCollider->setEnabled(false);
  isHanded = false;
}

void HandlingTwoItems::SetInHands() {
  myCollider->setEnabled(true);
  isHanded = true;
}

// Has to run before glideHome(), because initialPos is a local position under initialParent.
void HandlingTwoItems::detachFromHands() {
  myCollider->setEnabled(false);
  isHanded = false;
  node().setParent(&*initialParent);
}

void HandlingTwoItems::glideHome() {
  object().world().system<TweenRunner>().moveLocal(node(), initialPos, kGlideSeconds).ease(Ease::Linear).owner(this);
}

void HandlingTwoItems::BackToInitial() {
  detachFromHands();
  SceneObject& holderObject = initialParent->object();
  Interactable* item = holderObject.getComponent<Interactable>();
  if (!item) throw SetupError("the holder " + holderObject.path() + " has no Interactable");
  item->setEnabled(true);
  item->isAllowToDrag = true;
  BoxCollider* box = holderObject.getComponent<BoxCollider>();
  if (!box) throw SetupError("the holder " + holderObject.path() + " has no BoxCollider");
  box->setEnabled(true);
  // The brother must be set; the call goes through the reference without a check.
  MySecondBrother->CallFromBrother();
  glideHome();
}

void HandlingTwoItems::CallFromBrother() {
  detachFromHands();
  glideHome();
}

int HandlingTwoItems::GetHighestSortingOrder() const {
  SpriteView* own = object().getComponent<SpriteView>();
  if (!own) throw SetupError("the piece has no SpriteView");
  return own->sortingOrder;
}

}  // namespace playrooms
