/*
 * Orders batches by comparing four fields as one tuple; false sorts before true, which puts world
 * batches ahead of screen-space ones.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <tuple>

namespace playrooms {

void DrawList::sort() {
  std::stable_sort(batches_.begin(), batches_.end(), [](const DrawBatch& a, const DrawBatch& b) {
    return std::tie(a.screenSpace, a.layerIndex, a.sortingOrder, a.sequence) <
           std::tie(b.screenSpace, b.layerIndex, b.sortingOrder, b.sequence);
  });
}

}  // namespace playrooms
