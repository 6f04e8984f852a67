#pragma once

// The view of a chain of canvas components: the root component and at most one view, which its
// `TovikSingleChildRenderBox` places inside the chain's insets.

#include "quillon/views/render_object_view.h"
#include "render/pipeline/canvas/tovik_component.h"

namespace tovik::render {

class TovikSingleChildWidget : public quillon::SingleChildRenderObjectView {
 public:
  TovikSingleChildWidget(TovikComponentPtr component, quillon::ViewRef child)
      : quillon::SingleChildRenderObjectView(std::move(child)), component_(std::move(component)) {}
  const TovikComponentPtr& component() const { return component_; }
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext& context) const override;
  void updateRenderObject(quillon::BuildContext& context, quillon::RenderObject& renderObject) const override;
  std::string typeName() const override { return "TovikSingleChildWidget"; }

 private:
  TovikComponentPtr component_;
};

}  // namespace tovik::render
