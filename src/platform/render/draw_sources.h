// DrawSources: the world system every drawing module registers with. Collecting a frame asks
// the built-in sprite source (every active, enabled SpriteView) and then each registered source
// for its batches, and sorts the lot into drawing order (see draw_list.h).
//
//   world.system<DrawSources>().add(*this);     // e.g. in a line system's constructor
//   world.system<DrawSources>().remove(*this);  // before the source goes away
//
// Tie order: DrawBatch::sequence should come from sequenceFor(component, part), the creation
// order of the drawing component (the same for every source), then the batch's part number
// within that component. Equal layer, order and sequence keep the order of collection.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_view.h"

namespace playrooms {

class Component;

class DrawSources : public WorldSystem {
 public:
  explicit DrawSources(World& world) : world_(world) {}

  // A source is asked once per collection until removed; adding twice keeps one entry.
  // Sources may add or remove sources while collecting; the change counts from the next frame.
  void add(DrawSource& source);
  void add(DrawSource* source) {
    if (source) add(*source);
  }
  void remove(DrawSource& source);
  void remove(DrawSource* source) {
    if (source) remove(*source);
  }
  size_t sourceCount() const { return sources_.size(); }

  // Clears `out` and fills it with this frame's batches in drawing order, for `view` (SVG sprites
  // are rasterised at the size they take in it).
  void collect(DrawList& out, const RenderView& view);
  void collect(DrawList& out) { collect(out, viewOf(world_)); }

  // For sources, during collect: the view being drawn and the tie-order sequence of a batch.
  const RenderView& view() const { return view_; }
  uint64_t sequenceFor(const Component& component, uint32_t part = 0);

  static constexpr int kPartBits = 16;

 private:
  World& world_;
  std::vector<DrawSource*> sources_;
  RenderView view_;
};

}  // namespace playrooms
