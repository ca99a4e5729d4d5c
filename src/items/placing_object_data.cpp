#include "items/placing_object_data.h"

#include "items/interactable.h"
#include "items/own_channel.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace playrooms {

int PlacingObjectData::getSortingOrderToPlace() {
  // Re-read on every placement, so a reference drawing changed at run time is followed.
  if (!isManualMode && objectForReference_SP) sortingOrderOfPlacingObject = objectForReference_SP->sortingOrder + 1;
  return sortingOrderOfPlacingObject;
}

std::string PlacingObjectData::getSortingLayerNameToPlace() {
  if (!isManualMode && objectForReference_SP) sortingLayerNameOfPlacingObject = objectForReference_SP->sortingLayerName;
  return sortingLayerNameOfPlacingObject;
}

void PlacingObjectData::StopLoopSound() { stopAndClear(myAudioSource); }

void PlacingObjectData::onEnable() {
  if (isAutoGet) {
    arrayOfPoints.clear();
    for (Node* child : node().children()) arrayOfPoints.emplace_back(child);
  }
  if (!isManualMode && objectForReference_SP) sortingOrderOfPlacingObject = objectForReference_SP->sortingOrder + 1;
  if (UseAnimattorOfParent && checkedAt(arrayOfPoints, 0, "arrayOfPoints")->childCount() > 0) {
    Log::debug(object().path() + ": an item already sits here at the start, so " + MyParent->object().path() + " plays \"" + clipToPlay + "\"");
    ForOnceTimeCalling = false;
    if (auto* item = MyParent->object().getComponent<Interactable>()) item->isAllowToChangeAnimation = false;
    MyParent->play(clipToPlay);
  }
}

void PlacingObjectData::start() {
  myCollider2D = Ref<Collider>(object().getComponent<Collider>());
  myCollider2D->setIsTrigger(true);  // items pass through areas; areas only report overlaps
  ForOnceTimeCalling = true;
  if (isLoopType) myAudioSource = addLoopChannel(object(), ClipVolume);
}

void PlacingObjectData::update() {
  if (!UseAnimattorOfParent || ForOnceTimeCalling) return;
  if (checkedAt(arrayOfPoints, 0, "arrayOfPoints")->childCount() > 0) return;
  // A clip was started on the parent and the item has since been taken away: back to idle.
  Log::debug(object().path() + ": its item was taken away, so " + MyParent->object().path() + " goes back to its idle clip");
  ForOnceTimeCalling = true;
  if (auto* item = MyParent->object().getComponent<Interactable>()) item->isAllowToChangeAnimation = true;
  const Clip& idle = checkedAt(MyParent->clips(), 0, "clips");
  if (!idle) throw SetupError("the parent's first clip is empty");
  MyParent->play(idle->name);
  // The parent character remembers its idle clip to resume it; the validator reports a parent
  // that is no character.
  if (Interactable* parentItem = MyParent->object().getComponent<Interactable>()) parentItem->SetMyAnimationName(idle->name);
}

}  // namespace playrooms
