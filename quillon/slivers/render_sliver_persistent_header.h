#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/rendering/sliver.h"

namespace quillon {

// What a persistent header builds from: how far it has shrunk from its largest extent.
struct PersistentHeaderShrink {
  double shrinkOffset = 0;
  bool overlapsContent = false;
  bool operator==(const PersistentHeaderShrink&) const = default;
};

enum class PersistentHeaderMode { scrolling, pinned };

// A header between `minExtent` and `maxExtent` long that shrinks as the view scrolls: it scrolls
// away, stays pinned at its smallest extent, and (floating) comes back as soon as the view
// scrolls back. Its box child is built during layout for the current shrink.
class RenderSliverPersistentHeader : public RenderSliver {
 public:
  using Callback = std::function<void(const PersistentHeaderShrink&)>;
  RenderSliverPersistentHeader(double minExtent, double maxExtent, PersistentHeaderMode mode, bool floating);
  ~RenderSliverPersistentHeader() override;
  void setExtents(double minExtent, double maxExtent);
  void setMode(PersistentHeaderMode mode, bool floating);
  double minExtent() const { return minExtent_; }
  double maxExtent() const { return maxExtent_; }
  // The shrink the last layout used.
  double shrinkOffset() const { return shrink_; }

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  void markNeedsBuild() { markNeedsLayout(); }
  RenderBox* child() const { return child_.get(); }
  std::unique_ptr<RenderBox> setChild(std::unique_ptr<RenderBox> child);
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSliverPersistentHeader"; }
  // Not a number or below zero counts as zero; the smallest extent never exceeds the largest.
  static std::pair<double, double> sanitizeExtents(double minExtent, double maxExtent);

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;

 private:
  double effectiveScrollOffset(const SliverConstraints& c);
  double minExtent_;
  double maxExtent_;
  PersistentHeaderMode mode_;
  bool floating_;
  double shrink_ = 0;
  std::optional<double> lastScrollOffset_;
  double effective_ = 0;
  Callback callback_;
  std::unique_ptr<RenderBox> child_;
};

}  // namespace quillon
