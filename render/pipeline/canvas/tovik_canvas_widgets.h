#pragma once

// The render views that host an assembled canvas tree. Until the canvas components paint, they
// show the views the tree stands in for (its bridge components) and nothing of the canvas itself.

#include "quillon/views/stateless_view.h"
#include "render/pipeline/canvas/tovik_canvas_component.h"

namespace tovik::render {

// A root component and at most one view (bridge index 0).
class TovikSingleChildWidget : public quillon::StatelessView {
 public:
  TovikSingleChildWidget(TovikCanvasComponentPtr root, quillon::ViewRef child)
      : root_(std::move(root)), child_(std::move(child)) {}
  const TovikCanvasComponentPtr& root() const { return root_; }
  const quillon::ViewRef& child() const { return child_; }
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "TovikSingleChildWidget"; }

 private:
  TovikCanvasComponentPtr root_;
  quillon::ViewRef child_;
};

// A root component and a list of views; bridge index i stands for the view at position i.
class TovikMultiChildWidget : public quillon::StatelessView {
 public:
  TovikMultiChildWidget(TovikCanvasComponentPtr root, quillon::ViewList views)
      : root_(std::move(root)), views_(std::move(views)) {}
  const TovikCanvasComponentPtr& root() const { return root_; }
  const quillon::ViewList& views() const { return views_; }
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "TovikMultiChildWidget"; }

 private:
  TovikCanvasComponentPtr root_;
  quillon::ViewList views_;
};

}  // namespace tovik::render
