/*
 * Connects the scroll widget to its render box and element: a new box takes config, scroll state
 * and callbacks here, and an existing one has them replaced on update.
 */
#include "scroll/element/lazy_tovik_scroll_widget.h"

#include "scroll/element/lazy_tovik_scroll_element.h"

namespace tovik::scroll {

// onRenderObjectCreated is not called here; the element does that at mount, after setting the
// child manager.
std::unique_ptr<quillon::RenderObject> LazyTovikScrollWidget::createRenderObject(quillon::BuildContext&) const {
  auto box = std::make_unique<RenderTovikScroll>(config, onItemMeasured, scrollState);
  box->onViewportChanged = onViewportChanged;
  return box;
}

void LazyTovikScrollWidget::updateRenderObject(quillon::BuildContext&, quillon::RenderObject& renderObject) const {
  auto& box = static_cast<RenderTovikScroll&>(renderObject);
  box.setConfig(config);
  box.setScrollState(scrollState);
  box.onItemMeasured = onItemMeasured;
  box.onViewportChanged = onViewportChanged;
}

std::unique_ptr<quillon::Element> LazyTovikScrollWidget::createElement() const {
  return std::make_unique<LazyTovikScrollElement>(self());
}

}  // namespace tovik::scroll
