// Which batches of a sorted draw list can show in a view: those that reach into the target and
// are not wholly under an opaque picture drawn above them (the opening cover over a room, a panel
// over the menu). The window draws only those, so a frame rasterises only the sprites it shows;
// leaving the rest out changes no pixel.
//
// An occluder is an axis-aligned quad, tinted without transparency, whose texture is opaque over
// a known rectangle (a flat-colour quad over all of it); a batch is hidden when its box lies
// inside one occluder's opaque rectangle. Opacity is asked only of the batches that show.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_view.h"
#include "platform/render/sprite_images.h"

namespace playrooms {

// visible[i] for batch i of `list`. `opaqueAreaOf` gives a textured batch's opaque area (it may
// rasterise the batch's sprite: that batch is drawn anyway); nothing for none.
std::vector<bool> visibleBatches(const DrawList& list, const RenderView& view,
                                 const std::function<std::optional<OpaqueArea>(const DrawBatch&)>& opaqueAreaOf);

}  // namespace playrooms
