/*
 * Draws a thread between a fixed point and a draggable item, and places that item when it is let
 * go. onEnable() clones the thread template and pins its first point; update() then moves the last
 * point along with endingMovingPoint in each frame. InteractedWith() looks for an area from the
 * item's own list and, when none accepts, ResetAttacherObject() glides the item home. Each of
 * these endings releases the pick-up lock.
 */
#include "furniture/attacher_objects.h"

#include "items/placing_object_data.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sprite_view.h"
#include "platform/motion/tween.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_clone.h"

namespace playrooms {

namespace {
constexpr float kMoveSeconds = 0.25f;
constexpr float kSearchRadiusPerWidth = 0.25f;
}  // namespace

void AttacherObjects::onEnable() {
  SceneObject& copy = cloneObject(*ThreadTemplate);
  copy.setActive(true);
  threadUsing = Ref<ThreadRenderer>(copy.getComponent<ThreadRenderer>());
  ThreadRenderer& thread = *threadUsing;
  LineView* line = copy.getComponent<LineView>();
  if (!line) throw SetupError("the thread template " + ThreadTemplate->path() + " has no LineView");
  // The template keeps its own material unless threadMaterial has a sprite or a colour other than
  // the default.
  if (threadMaterial.sprite || !(threadMaterial.color == Color{})) line->material = threadMaterial;
  line->setColorGradient(threadColor, threadColor);  // uniform and fully opaque, as the colour gives it
  line->startWidth = threadWidth;
  line->endWidth = threadWidth;
  std::vector<Ref<Node>>& points = thread.arrayOfThreadPoints;
  // Set once here and not in update(), so this end does not follow a later move of
  // startingStaticPoint.
  checkedAt(points, 0, "arrayOfThreadPoints")->setPosition(startingStaticPoint->position());
  // The last point is the moving end. With a single point in the list, both ends would be the same
  // node.
  endPoint = checkedAt(points, static_cast<long long>(points.size()) - 1, "arrayOfThreadPoints");
}

void AttacherObjects::start() {
  Interactable::start();
  // A local position, valid only under the first parent, which is why the reset restores that
  // parent before it glides.
  initialPosition = node().localPosition();
}

void AttacherObjects::update() {
  if (Node* end = endPoint.get()) end->setPosition(endingMovingPoint->position());
}

void AttacherObjects::InteractedWith() {
  SpriteView* view = object().getComponent<SpriteView>();
  if (!view) throw SetupError("a threaded item needs a SpriteView of its own: its width sets how far it looks for an area");
  Vec3 p = node().position();
  // An item 2 units wide searches 0.5 units around its position.
  float r = kSearchRadiusPerWidth * view->worldBounds().size().x;
  for (Collider* hit : physics().overlapCircleAll({p.x, p.y}, r)) {
    PlacingObjectData* area = hit->object().getComponent<PlacingObjectData>();
    // A collider without a PlacingObjectData, or an area that refuses the item, is passed over and
    // the next overlap is tried.
    if (area && tryOwnArea(*hit, *area)) return;
  }
  ResetAttacherObject();
}

bool AttacherObjects::tryOwnArea(Collider& hit, PlacingObjectData& area) {
  for (size_t j = 0; j < arrayOfAreasToCollideWith.size(); ++j) {
    // Compares collider addresses, so only areas entered in the item's list can take it.
    if (arrayOfAreasToCollideWith[j].get() != &hit) continue;
    Log::info("Object is dragged inside an area");
    if (area.arrayOfPoints.empty()) {
      // It stays exactly where it was let go, and is at rest at once.
      node().setParent(&area.node());
      node().setLocalScale(originalScale);
      PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
      setPickUpLock(false);
      return true;
    }
    int k = FindNearestAvailableChildPointInArea(static_cast<int>(j));
    // All points are taken: nothing has been changed yet, and the item goes home unless another
    // area accepts it.
    if (k == -1) continue;
    Node& point = *checkedAt(area.arrayOfPoints, k, "arrayOfPoints");
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
    node().setParent(&point);
    node().setLocalScale(originalScale);
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
    // The lock opens on arrival, so the item cannot be picked up again during the 0.25 s move.
    tweens().move(node(), point.position(), kMoveSeconds).owner(this).onComplete([this] { setPickUpLock(false); });
    return true;
  }
  return false;
}

// Parent first, then local scale and rotation, then the glide, since all of these are relative to
// the parent. The lock is released only when the glide ends.
void AttacherObjects::ResetAttacherObject() {
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  node().setParent(initParent.get());
  node().setLocalScale(originalScale);
  node().setLocalRotation(originalRotation);
  tweens().moveLocal(node(), initialPosition, kMoveSeconds).owner(this).onComplete([this] { setPickUpLock(false); });
}

}  // namespace playrooms
