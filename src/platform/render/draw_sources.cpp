/*
 * Gathers a frame's batches, sprites first and then the registered sources, and sorts them into
 * drawing order.
 */
#include "platform/render/draw_sources.h"

#include <algorithm>

#include "platform/core/sprite_view.h"
#include "platform/render/sprite_batch.h"

namespace playrooms {

void DrawSources::add(DrawSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void DrawSources::remove(DrawSource& source) { std::erase(sources_, &source); }

void DrawSources::collect(DrawList& out, const RenderView& view) {
  out.clear();
  // Stored before any source is asked, because sources read it through view().
  view_ = view;
  for (SpriteView* sv : world_.findComponents<SpriteView>()) {
    if (!sv->isActiveAndEnabled()) continue;
    if (auto batch = spriteBatch(*sv, view.pixelsPerUnit)) {
      batch->sequence = sequenceFor(*sv);
      out.add(std::move(*batch));
    }
  }

  auto sources = sources_;  // a source may add or remove sources while collecting
  // Checking the live list skips a source that an earlier one removed during this pass.
  for (DrawSource* s : sources)
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->collectDraws(world_, out);
  out.sort();
}

uint64_t DrawSources::sequenceFor(const Component& component, uint32_t part) {
  // Creation order 3 with part 2 gives 3 * 65536 + 2 = 196610; parts past 65535 share that last
  // number instead of spilling into the next component's range.
  return (component.creationOrder() << kPartBits) | std::min<uint64_t>(part, (uint64_t{1} << kPartBits) - 1);
}

}  // namespace playrooms
