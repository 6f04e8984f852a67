/*
 * Declares a view whose child depends on the constraints known only at layout. The view merely
 * holds the builder function; the element, an instance of the ConstraintsBuilderElement template,
 * pairs it with its render object.
 */
#pragma once

#include <functional>

#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_repaint_boundary.h"
#include "quillon/views/constraints_builder_element.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Builds its child during layout, from the constraints its parent gives.
class LayoutBuilder : public RenderObjectView {
 public:
  using BuildFunction = std::function<ViewRef(BuildContext&, const BoxConstraints&)>;
  explicit LayoutBuilder(BuildFunction builder, KeyRef key = nullptr) : RenderObjectView(std::move(key)), builder(std::move(builder)) {}
  BuildFunction builder;
  // Overridden so that this view gets the element that can build during layout.
  std::unique_ptr<Element> createElement() const override;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

using LayoutBuilderElement =
    ConstraintsBuilderElement<BoxConstraints, RenderLayoutCallbackBox, RenderBox, LayoutBuilder>;

}  // namespace quillon
