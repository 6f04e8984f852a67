#pragma once

// Renders a chain of canvas components (each with at most one child, a view at the end): the
// chain is flattened, laid out one component inside the other, painted outermost first, and the
// view's box is placed inside all the accumulated insets.

#include <vector>

#include "language/variables/tovik_listenable.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_object_kind.h"
#include "render/pipeline/canvas/tovik_component.h"
#include "render/renders/tovik_render_error_boundary.h"

namespace tovik::render {

class TovikSingleChildRenderBox : public quillon::RenderProxyBox,
                                  public TovikRenderErrorBoundary,
                                  public quillon::RenderObjectKindSource {
 public:
  explicit TovikSingleChildRenderBox(TovikComponentPtr component);
  ~TovikSingleChildRenderBox() override;

  const TovikComponentPtr& component() const { return component_; }
  void setComponent(TovikComponentPtr component);
  // The flattened chain, root first, as last laid out or painted.
  const std::vector<TovikComponentPtr>& components() const { return components_; }
  // The insets accumulated up to and including each position.
  const std::vector<TovikEdgeInsets>& insetsByIndex() const { return insetsByIndex_; }

  void paint(quillon::PaintingContext& context, quillon::Offset offset) override;
  bool hitTest(quillon::HitTestResult& result, quillon::Offset position) override;
  std::string debugName() const override { return "TovikSingleChildRenderBox"; }
  // What it paints is a canvas drawing: readers of the screen take it as one opaque picture.
  quillon::RenderObjectKind renderObjectKind() const override {
    return quillon::RenderObjectKind::componentBox;
  }

 protected:
  void performLayout() override;

 private:
  struct ChainLayout {
    std::vector<TovikEdgeInsets> insetsByIndex;
    TovikEdgeInsets total;
    quillon::Size content;
  };
  void updateComponentsList();
  ChainLayout layoutComponentChain(const quillon::BoxConstraints& constraints) const;
  void performLayoutGuarded();
  void paintComponentChain(quillon::PaintingContext& context, quillon::Offset origin) const;
  void disposeChain();
  std::string rootTypeName() const;

  TovikComponentPtr component_;
  std::vector<TovikComponentPtr> components_;
  std::vector<TovikEdgeInsets> insetsByIndex_;
  bool needsComponentsUpdate_ = true;
  language::TovikListener markNeedsLayout_;
  language::TovikListener markNeedsPaint_;
};

}  // namespace tovik::render
