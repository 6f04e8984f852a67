#pragma once

#include <limits>

#include "quillon/slivers/render_sliver_padding.h"
#include "quillon/views/render_object_view.h"

namespace tovik::render {

// A sliver padding that narrows its child sliver to at most `maxExtent` across the axis and
// places it at `alignment` (-1 start, 0 centre, 1 end) of the room that is left.
class TovikRenderSliverConstrainedBox : public quillon::RenderSliverPadding {
 public:
  TovikRenderSliverConstrainedBox(double maxExtent, double alignment);
  double maxExtent() const { return maxExtent_; }
  double alignment() const { return alignment_; }
  void setMaxExtent(double maxExtent);
  void setAlignment(double alignment);
  std::string debugName() const override { return "TovikRenderSliverConstrainedBox"; }

 protected:
  quillon::EdgeInsets resolvedPadding(const quillon::SliverConstraints& constraints) const override;

 private:
  double maxExtent_;
  double alignment_;
};

class TovikSliverConstrainedBox : public quillon::SingleChildRenderObjectView {
 public:
  TovikSliverConstrainedBox(double maxExtent, double alignment, quillon::ViewRef sliver, quillon::KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(sliver), std::move(key)), maxExtent(maxExtent), alignment(alignment) {}
  double maxExtent;
  double alignment;
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext& context) const override;
  void updateRenderObject(quillon::BuildContext& context, quillon::RenderObject& renderObject) const override;
};

}  // namespace tovik::render
