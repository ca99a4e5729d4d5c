/*
 * Pins only the first child to local zero; further children stay untouched.
 */
#include "characters/for_setting_clothes_in_center.h"

#include "platform/core/node.h"

namespace playrooms {

void ForSettingClothesInCenter::lateUpdate() {
  if (node().childCount() > 0) node().child(0).setLocalPosition({0, 0, 0});
}

}  // namespace playrooms
