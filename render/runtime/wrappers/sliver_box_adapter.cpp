/*
 * Lets a box view stand where a sliver is expected by pairing a sliver render object with an
 * element that moves the child's render object in and out of it. The element owns no render object
 * of the child itself: ownership passes between the caller and the adapter.
 */
#include "render/runtime/wrappers/sliver_box_adapter.h"

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/sliver.h"

namespace tovik::render {
namespace {

class SliverBoxAdapterElement : public quillon::SingleChildRenderObjectElement {
 public:
  using SingleChildRenderObjectElement::SingleChildRenderObjectElement;

  // When either cast fails, `child` is left untouched and the caller still owns it.
  void insertRenderObjectChild(std::unique_ptr<quillon::RenderObject>& child, int) override {
    auto* adapter = dynamic_cast<quillon::RenderSliverToBoxAdapter*>(renderObject());
    auto* box = dynamic_cast<quillon::RenderBox*>(child.get());
    if (!adapter || !box) return;
    // `box` points at the object `child` owns, so ownership is given up before the second
    // unique_ptr takes it; otherwise both would delete it.
    child.release();
    adapter->setChild(std::unique_ptr<quillon::RenderBox>(box));
  }

  // Setting a null child hands the former one back to the caller; null is returned when the
  // adapter does not hold `child`.
  std::unique_ptr<quillon::RenderObject> removeRenderObjectChild(quillon::RenderObject& child) override {
    auto* adapter = dynamic_cast<quillon::RenderSliverToBoxAdapter*>(renderObject());
    if (!adapter || adapter->child() != &child) return nullptr;
    return adapter->setChild(nullptr);
  }
};

}  // namespace

std::unique_ptr<quillon::RenderObject> SliverBoxAdapter::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<quillon::RenderSliverToBoxAdapter>();
}

std::unique_ptr<quillon::Element> SliverBoxAdapter::createElement() const {
  return std::make_unique<SliverBoxAdapterElement>(self());
}

}  // namespace tovik::render
