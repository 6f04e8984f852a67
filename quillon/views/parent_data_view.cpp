/*
 * Applies a replaced view's parent data to the render object already below it, if there is one,
 * then rebuilds from the new view.
 */
#include "quillon/views/parent_data_view.h"

namespace quillon {

std::unique_ptr<Element> ParentDataView::createElement() const { return std::make_unique<ParentDataElement>(self()); }

void ParentDataElement::update(const ViewRef& newView) {
  ProxyElement::update(newView);
  if (RenderObject* ro = renderObject()) applyTo(*ro);
  markNeedsBuild();
  rebuild();
}

void ParentDataElement::applyTo(RenderObject& renderObject) const {
  static_cast<const ParentDataView&>(view()).applyParentData(renderObject);
}

}  // namespace quillon
