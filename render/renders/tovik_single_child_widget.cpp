/*
 * Creates the render box for a component chain and passes it the current root on update;
 * `setComponent` returns early when the pointer is the same.
 */
#include "render/renders/tovik_single_child_widget.h"

#include "render/renders/tovik_single_child_render_box.h"

namespace tovik::render {

std::unique_ptr<quillon::RenderObject> TovikSingleChildWidget::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<TovikSingleChildRenderBox>(component_);
}

void TovikSingleChildWidget::updateRenderObject(quillon::BuildContext&, quillon::RenderObject& renderObject) const {
  static_cast<TovikSingleChildRenderBox&>(renderObject).setComponent(component_);
}

}  // namespace tovik::render
