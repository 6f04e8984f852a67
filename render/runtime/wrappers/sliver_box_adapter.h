#pragma once

#include "quillon/views/render_object_view.h"

namespace tovik::render {

// A sliver holding one box child, so that a sliver container still receives a sliver when a
// sliver builder degrades to a box.
class SliverBoxAdapter : public quillon::SingleChildRenderObjectView {
 public:
  explicit SliverBoxAdapter(quillon::ViewRef child) : SingleChildRenderObjectView(std::move(child)) {}
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext& context) const override;
  std::unique_ptr<quillon::Element> createElement() const override;
};

}  // namespace tovik::render
