#pragma once

#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Keeps the text below it out of an enclosing selection area: the labels of controls beside
// selectable text, which a copy of that text should not carry along.
class SelectionExcluded : public SingleChildRenderObjectView {
 public:
  explicit SelectionExcluded(ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)) {}
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject&) const override {}
};

class RenderSelectionExcluded : public RenderProxyBox {
 public:
  std::string debugName() const override { return "RenderSelectionExcluded"; }
};

}  // namespace quillon
