/*
 * Creates the element that runs the builder and the render object whose layout it is tied to.
 */
#include "quillon/views/layout_builder.h"

namespace quillon {

std::unique_ptr<Element> LayoutBuilder::createElement() const { return std::make_unique<LayoutBuilderElement>(self()); }

std::unique_ptr<RenderObject> LayoutBuilder::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderLayoutCallbackBox>();
}

}  // namespace quillon
