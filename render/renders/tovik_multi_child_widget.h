#pragma once

// The view of a tree of canvas components: the root component and the run's views in order;
// a bridge with index i stands for the view at position i.

#include "quillon/views/render_object_view.h"
#include "render/pipeline/canvas/tovik_component.h"

namespace tovik::render {

class TovikMultiChildWidget : public quillon::MultiChildRenderObjectView {
 public:
  TovikMultiChildWidget(TovikComponentPtr component, quillon::ViewList views)
      : quillon::MultiChildRenderObjectView(std::move(views)), component_(std::move(component)) {}
  const TovikComponentPtr& component() const { return component_; }
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext& context) const override;
  void updateRenderObject(quillon::BuildContext& context, quillon::RenderObject& renderObject) const override;
  std::string typeName() const override { return "TovikMultiChildWidget"; }

 private:
  TovikComponentPtr component_;
};

}  // namespace tovik::render
