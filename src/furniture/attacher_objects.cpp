/*
 * Draws a thread between a fixed anchor and a draggable item, and brings that item to rest after a
 * drop. Enabling clones the template, pins the first thread point and remembers the last one,
 * which the frame update then carries along with the item. The drop rules set how the search looks
 * around; its plan then reaches one of the two placement methods, or the way home. Each of these
 * ends in `settled()`, at once or when its glide completes.
 */
#include "furniture/attacher_objects.h"

#include "items/drop_timings.h"
#include "items/placing_object_data.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_clone.h"

namespace playrooms {

namespace {
// A quarter of the sprite's width in the world: a sprite 2 units wide looks 0.5 units around
// itself, and scaling it up widens the search too.
constexpr float kSearchRadiusPerWidth = 0.25f;
}  // namespace

void AttacherObjects::onEnable() {
  SceneObject& copy = cloneObject(*ThreadTemplate);
  copy.setActive(true);
  threadUsing = Ref<ThreadRenderer>(copy.getComponent<ThreadRenderer>());
  ThreadRenderer& thread = *threadUsing;
  LineView* line = copy.getComponent<LineView>();
  if (!line) throw SetupError("the thread template " + ThreadTemplate->path() + " has no LineView");
  // A sprite or a colour other than the default is enough to replace the template's material.
  if (threadMaterial.sprite || !(threadMaterial.color == Color{})) line->material = threadMaterial;
  line->setColorGradient(threadColor, threadColor);  // uniform and fully opaque, as the colour gives it
  line->startWidth = threadWidth;
  line->endWidth = threadWidth;
  std::vector<Ref<Node>>& points = thread.arrayOfThreadPoints;
  // The anchor is read once per enabling, since the frame update moves only the last point.
  checkedAt(points, 0, "arrayOfThreadPoints")->setPosition(startingStaticPoint->position());
  // The size is made signed before the subtraction, so an empty list asks for index -1 instead of
  // a huge wrapped number.
  endPoint = checkedAt(points, static_cast<long long>(points.size()) - 1, "arrayOfThreadPoints");
}

void AttacherObjects::start() {
  Interactable::start();
  initialPosition = node().localPosition();
}

void AttacherObjects::update() {
  if (Node* end = endPoint.get()) end->setPosition(endingMovingPoint->position());
}

DropRules AttacherObjects::dropRules() {
  SpriteView* view = object().getComponent<SpriteView>();
  if (!view) throw SetupError("a threaded item needs a SpriteView of its own: its width sets how far it looks for an area");
  DropRules rules;
  rules.radius = kSearchRadiusPerWidth * view->worldBounds().size().x;
  rules.onlySwitchedOnAreas = false;
  rules.groundAround = GroundRule::None;
  rules.below = BelowRule::Nothing;
  return rules;
}

void AttacherObjects::placeOnWholeArea(const DropPlan& plan) {
  PlacingObjectData& area = *plan.area;
  Log::debug("Threaded item " + object().path() + ": let go over " + area.object().path());
  // It stays exactly where it was let go, and is at rest at once.
  node().setParent(&area.node());
  node().setLocalScale(originalScale);
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  settled();
}

void AttacherObjects::placeOnPoint(const DropPlan& plan) {
  PlacingObjectData& area = *plan.area;
  Log::debug("Threaded item " + object().path() + ": let go over " + area.object().path());
  Node& point = *checkedAt(area.arrayOfPoints, plan.point, "arrayOfPoints");
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  node().setParent(&point);
  node().setLocalScale(originalScale);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  // Sound, parent and sorting order change as the glide begins, but `settled()` waits for its end.
  tweens().move(node(), point.position(), DropTimes::kOntoPoint).owner(this).onComplete([this] { settled(); });
}

void AttacherObjects::ResetAttacherObject() {
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  // The parent comes first because the scale, rotation and target position that follow are all
  // local, and would mean another place under another parent.
  node().setParent(initParent.get());
  node().setLocalScale(originalScale);
  node().setLocalRotation(originalRotation);
  tweens().moveLocal(node(), initialPosition, DropTimes::kAlongThread).owner(this).onComplete([this] { settled(); });
}

}  // namespace playrooms
