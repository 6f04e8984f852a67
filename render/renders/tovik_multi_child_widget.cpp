/*
 * Creates the render box for the component tree and hands it the new component on updates.
 */
#include "render/renders/tovik_multi_child_widget.h"

#include "render/renders/tovik_multi_child_render_box.h"

namespace tovik::render {

std::unique_ptr<quillon::RenderObject> TovikMultiChildWidget::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<TovikMultiChildRenderBox>(component_);
}

void TovikMultiChildWidget::updateRenderObject(quillon::BuildContext&, quillon::RenderObject& renderObject) const {
  // The cast relies on createRenderObject() making this very type. An unchanged component pointer
  // leaves the box as it is.
  static_cast<TovikMultiChildRenderBox&>(renderObject).setComponent(component_);
}

}  // namespace tovik::render
