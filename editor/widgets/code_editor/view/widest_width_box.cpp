/*
 * Gives the child the largest finite width seen so far: widths of 800, 600 and 900 lay it out at
 * 800, 800 and 900.
 */
#include "editor/widgets/code_editor/view/widest_width_box.h"

#include <algorithm>
#include <cmath>

namespace tovik::editor {

void RenderWidestWidthBox::performLayout() {
  if (!child()) return;
  quillon::BoxConstraints given = constraints();
  // An unbounded width is passed on as it is; storing infinity would make every later layout
  // infinite.
  if (std::isfinite(given.maxWidth)) {
    widest_ = std::max(widest_, given.maxWidth);
    given.minWidth = given.maxWidth = widest_;
  }
  child()->layout(given, quillon::ParentUsesSize::no);
}

std::unique_ptr<quillon::RenderObject> WidestWidthBox::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<RenderWidestWidthBox>();
}

}  // namespace tovik::editor
