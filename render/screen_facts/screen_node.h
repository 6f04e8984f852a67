#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/geometry.h"

namespace tovik::render {

class RenderInspectorTag;

// One tagged render object on screen, as the screen facts walk found it.
struct ScreenNode {
  // Position in the walk's list, from 0.
  int index = 0;
  // Tagged ancestors between the root and this tag.
  int depth = 0;
  RenderInspectorTag* tag = nullptr;
  // The tag's box in root coordinates; none when detached, not laid out or not mappable.
  std::optional<quillon::Rect> bounds;
  // Product of the opacities from the root's children down to the tag.
  double opacity = 1.0;
  // Intersection of the clipping ancestors' boxes in root coordinates, not clamped.
  std::optional<quillon::Rect> clip;
  bool offstage = false;
  bool transformFailed = false;
  // Sorted container letters of the tag's own subtree ("C", "F", "H", "S", "V").
  std::string kinds;

  // The tagged element's name; none when it has none or the document is gone.
  std::optional<std::string> name() const;
};

}  // namespace tovik::render
