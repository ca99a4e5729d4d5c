#include "items/items_types.h"

#include "items/interactable.h"
#include "items/item_mover.h"
#include "items/placing_object_data.h"
#include "items/placing_object_data_event_handler.h"
#include "platform/core/statics.h"
#include "platform/core/type_registry.h"

namespace playrooms {

namespace {
json pathOrNull(const Ref<SceneObject>& r) { return r ? json(r->path()) : json(nullptr); }
}  // namespace

// The field list of every Interactable kind; characters and clothes extend it.
void addInteractableFields(TypeBuilder<Interactable>& t) {
  t.field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith)
      .field("isAllowToDrag", &Interactable::isAllowToDrag)
      .field("isCheckDownwards", &Interactable::isCheckDownwards)
      .field("isAlreadyOnGround", &Interactable::isAlreadyOnGround)
      .field("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation)
      .field("animationToTrigger", &Interactable::animationToTrigger)
      .field("tappingSound", &Interactable::tappingSound)
      .field("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds)
      .field("isLoopType", &Interactable::isLoopType)
      .field("ClipVolume", &Interactable::ClipVolume)
      .field("myAudioSource", &Interactable::myAudioSource)
      .field("originalScale", &Interactable::originalScale)
      .field("originalPosition", &Interactable::originalPosition)
      .field("initParent", &Interactable::initParent)
      .field("initSortingOrder", &Interactable::initSortingOrder)
      .field("initAllowToDrag", &Interactable::initAllowToDrag)
      .field("initChildOfPAO", &Interactable::initChildOfPAO)
      .field("ChildOfPAO", &Interactable::ChildOfPAO)
      .field("setMySpriteOnReset", &Interactable::setMySpriteOnReset)
      .field("setMyAnimator", &Interactable::setMyAnimator)
      .field("lastInteractedWithObject", &Interactable::lastInteractedWithObject)
      .field("deleteOnReset", &Interactable::deleteOnReset)
      .field("ObjectToTurnOnTap", &Interactable::ObjectToTurnOnTap)
      .operation("ResetMe", &Interactable::ResetMe)
      .operation("InteractedWith", &Interactable::InteractedWith)
      .operation("PlayLoopSound", &Interactable::PlayLoopSound)
      .operation("StopLoopSound", &Interactable::StopLoopSound)
      .operation("ChangeMySortingOrderAccordingToWorld", &Interactable::ChangeMySortingOrderAccordingToWorld);
}

void registerItemTypes(TypeRegistry& r) {
  auto interactable = r.add<Interactable>("Interactable");
  addInteractableFields(interactable);

  r.add<ItemMover>("ItemMover")
      .field("interactableLayer", &ItemMover::interactableLayer)
      .field("isScalingEffectUse", &ItemMover::isScalingEffectUse)
      .field("TopYLimit", &ItemMover::TopYLimit)
      .field("BottomYLimit", &ItemMover::BottomYLimit)
      .field("minScaling", &ItemMover::minScaling)
      .field("maxScaling", &ItemMover::maxScaling)
      .field("offset", &ItemMover::offset)
      .field("curScreenPoint", &ItemMover::curScreenPoint)
      .field("curPosition", &ItemMover::curPosition)
      .field("screenMaxHeight", &ItemMover::screenMaxHeight);

  r.add<PlacingObjectData>("PlacingObjectData")
      .field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset)
      .field("isManualMode", &PlacingObjectData::isManualMode)
      .field("objectForReference_SP", &PlacingObjectData::objectForReference_SP)
      .field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject)
      .field("sortingLayerNameOfPlacingObject", &PlacingObjectData::sortingLayerNameOfPlacingObject)
      .field("isAutoGet", &PlacingObjectData::isAutoGet)
      .field("arrayOfPoints", &PlacingObjectData::arrayOfPoints)
      .field("ResetHandItemsOnPlace", &PlacingObjectData::ResetHandItemsOnPlace)
      .field("SetMeAfterPlacing", &PlacingObjectData::SetMeAfterPlacing)
      .field("UseAnimattorOfParent", &PlacingObjectData::UseAnimattorOfParent)
      .field("MyParent", &PlacingObjectData::MyParent)
      .field("clipToPlay", &PlacingObjectData::clipToPlay)
      .field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds)
      .field("isLoopType", &PlacingObjectData::isLoopType)
      .field("ClipVolume", &PlacingObjectData::ClipVolume)
      .field("myAudioSource", &PlacingObjectData::myAudioSource)
      .field("myCollider2D", &PlacingObjectData::myCollider2D)
      .field("ForOnceTimeCalling", &PlacingObjectData::ForOnceTimeCalling)
      .operation("StopLoopSound", &PlacingObjectData::StopLoopSound);

  r.add<PlacingObjectDataEventHandler>("PlacingObjectDataEventHandler")
      .field("character", &PlacingObjectDataEventHandler::character);

  Statics::add("ItemMover", "stop", [] { return json(ItemMover::stop); });
  Statics::add("ItemMover", "selectedItem", [] { return pathOrNull(ItemMover::selectedItem); });
  Statics::add("ItemMover", "previousPosition", [] {
    Vec3 p = ItemMover::previousPosition;
    return json::array({p.x, p.y, p.z});
  });
}

void resetItemStatics() { ItemMover::resetStatics(); }

}  // namespace playrooms
