#pragma once

// One component of a tree render box's resolved tree, with what its last layout found.

#include <vector>

#include "quillon/foundation/geometry.h"
#include "render/pipeline/canvas/tovik_component.h"

namespace tovik::render {

struct TovikResolvedNode {
  // For a wrapper, the component it built.
  TovikComponentPtr component;
  std::vector<TovikResolvedNode> children;
  quillon::Size size;
  TovikEdgeInsets insets;
  // Filled by the layout of a stack.
  std::vector<quillon::Offset> childOffsets;
  std::vector<quillon::Size> childSizes;
  // False for a bridge inside a repeat template: its index counts the template's own views,
  // not the box's children, so it stands for none of them.
  bool standsForBoxChild = true;
};

}  // namespace tovik::render
