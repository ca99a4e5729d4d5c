// SpriteView: draws a sprite at its node. Sorting: by sorting layer (project order), then by
// sorting order (higher on top), then by creation order (later on top).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/sprite.h"

namespace playrooms {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

template <>
struct EnumNames<SpriteDrawMode> {
  static constexpr const char* typeName = "drawMode";
  static constexpr const char* names[] = {"Simple", "Sliced", "Tiled"};
};

class SpriteView : public Component {
 public:
  Sprite sprite;
  Color color;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // used by the sliced and tiled modes, in world units
  bool flipX = false;
  bool flipY = false;

  // Size before the node's scale: the sprite's own, or `size` when sliced or tiled.
  Vec2 localSize() const;
  // Axis-aligned world box of the drawn quad, rotation and scale included. An empty sprite
  // gives a zero box at the node.
  Box worldBounds() const;
  // Corners of the drawn quad in world space (bottom left, bottom right, top right, top left).
  void worldCorners(Vec3 out[4]) const;
  int sortingLayerIndex() const;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
