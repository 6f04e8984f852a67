#pragma once

#include <memory>
#include <vector>

#include "quillon/foundation/change_notifier.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_stack.h"

namespace quillon {

enum class AxisDirection { up, right, down, left };

inline Axis axisDirectionToAxis(AxisDirection d) {
  return d == AxisDirection::up || d == AxisDirection::down ? Axis::vertical : Axis::horizontal;
}

// The offset that lies `main` along the axis and `cross` across it.
inline Offset alongAxis(Axis axis, double main, double cross) {
  return axis == Axis::vertical ? Offset{cross, main} : Offset{main, cross};
}

// What a viewport tells a sliver: how far it is scrolled and how much room there is.
struct SliverConstraints {
  AxisDirection axisDirection = AxisDirection::down;
  double scrollOffset = 0;           // how far the sliver's start is scrolled past the viewport's leading edge
  double precedingScrollExtent = 0;  // scroll extent of the slivers before it
  double overlap = 0;
  double remainingPaintExtent = 0;
  double crossAxisExtent = 0;
  double viewportMainAxisExtent = 0;
  double remainingCacheExtent = 0;
  double cacheOrigin = 0;
  Axis axis() const { return axisDirectionToAxis(axisDirection); }
  BoxConstraints asBoxConstraints(double minExtent = 0, double maxExtent = kInfinity) const;
  bool operator==(const SliverConstraints&) const = default;
};

// What a sliver answers: how much it scrolls and how much it paints.
struct SliverGeometry {
  double scrollExtent = 0;
  double paintExtent = 0;
  double paintOrigin = 0;
  double layoutExtent = 0;
  double maxPaintExtent = 0;
  double hitTestExtent = 0;
  double cacheExtent = 0;
  bool visible = false;
  bool hasVisualOverflow = false;
  // When not zero, the viewport shifts its offset by this much and lays out again (a sliver
  // found that its earlier estimates placed its children wrongly).
  double scrollOffsetCorrection = 0;
  bool operator==(const SliverGeometry&) const = default;
};

struct SliverPhysicalParentData : ParentData {
  // Where the child paints, from the parent's painted top-left corner.
  Offset paintOffset;
  // The same with the main axis measured from the parent's leading edge: they differ when the
  // axis runs up or to the left.
  Offset leadingOffset;
};

inline bool axisDirectionIsReversed(AxisDirection d) { return d == AxisDirection::up || d == AxisDirection::left; }

// A render object in the scrolling protocol: sliver constraints in, geometry out.
class RenderSliver : public RenderObject {
 public:
  void layout(const SliverConstraints& constraints, ParentUsesSize parentUsesSize = ParentUsesSize::yes);
  const SliverConstraints& constraints() const { return constraints_; }
  const SliverGeometry& geometry() const { return geometry_; }
  // Part of [from, to) (scroll offsets within this sliver) that is inside the painted region.
  double calculatePaintOffset(double from, double to) const;
  double calculateCacheOffset(double from, double to) const;
  // Positions along and across the axis, from the sliver's painted leading edge.
  virtual bool hitTest(HitTestResult& result, double mainAxisPosition, double crossAxisPosition);
  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
  // A child's paint offset (a box in a sliver, a sliver in a viewport).
  static Offset paintOffsetOf(const RenderObject& child);
  // Places a child as if the axis ran down or to the right; a sliver whose axis runs the other
  // way mirrors its children along the axis when its layout is done.
  static void setPaintOffset(RenderObject& child, Offset offset);

 protected:
  virtual bool hitTestChildren(HitTestResult&, double, double) { return false; }
  void setGeometry(const SliverGeometry& g) { geometry_ = g; }
  void setupParentData(RenderObject& child) override;
 private:
  void mirrorChildrenAlongAxis();
  SliverConstraints constraints_;
  SliverGeometry geometry_;
  bool hasConstraints_ = false;
};

// One box in a scroll view.
class RenderSliverToBoxAdapter : public RenderSliver {
 public:
  explicit RenderSliverToBoxAdapter(std::unique_ptr<RenderBox> child = nullptr);
  RenderBox* child() const { return child_.get(); }
  std::unique_ptr<RenderBox> setChild(std::unique_ptr<RenderBox> child);
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSliverToBoxAdapter"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;

 private:
  std::unique_ptr<RenderBox> child_;
};

// Box children one after another along the axis, laid out at the cross-axis extent.
class RenderSliverList : public RenderSliver {
 public:
  RenderBox& add(std::unique_ptr<RenderBox> child);
  int childCount() const { return int(children_.size()); }
  RenderBox* childAt(int i) const { return children_[size_t(i)].get(); }
  // Scroll offset of a child's leading edge within the list.
  double childScrollOffset(int i) const { return offsets_[size_t(i)]; }
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSliverList"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;

 private:
  std::vector<std::unique_ptr<RenderBox>> children_;
  std::vector<double> offsets_;
};

// How far a viewport is scrolled; listeners hear every change.
class ViewportOffset : public ChangeNotifier {
 public:
  explicit ViewportOffset(double pixels = 0) : pixels_(pixels) {}
  double pixels() const { return pixels_; }
  virtual void jumpTo(double pixels);
  double minScrollExtent() const { return minScrollExtent_; }
  double maxScrollExtent() const { return maxScrollExtent_; }
  double viewportDimension() const { return viewportDimension_; }
  bool hasViewportDimension() const { return hasViewportDimension_; }
  bool hasContentDimensions() const { return hasContentDimensions_; }
  // Told by the viewport during its layout; subclasses may react (keep a page, clamp).
  virtual void applyViewportDimension(double d) {
    viewportDimension_ = d;
    hasViewportDimension_ = true;
  }
  virtual void applyContentDimensions(double minExtent, double maxExtent) {
    minScrollExtent_ = minExtent;
    maxScrollExtent_ = maxExtent;
    hasContentDimensions_ = true;
  }
  // Moves the offset during layout without telling listeners (a sliver's correction).
  void correctBy(double correction) { pixels_ += correction; }

 protected:
  void setPixelsQuietly(double pixels) { pixels_ = pixels; }

 private:
  double pixels_;
  double minScrollExtent_ = 0;
  double maxScrollExtent_ = 0;
  double viewportDimension_ = 0;
  bool hasViewportDimension_ = false;
  bool hasContentDimensions_ = false;
};

// A box that shows slivers scrolled by an offset, down or to the right.
class RenderViewport : public RenderBox {
 public:
  RenderViewport(AxisDirection axisDirection, std::shared_ptr<ViewportOffset> offset);
  ~RenderViewport() override;
  RenderSliver& add(std::unique_ptr<RenderSliver> sliver);
  // Inserts at `index` (at the end when out of range).
  RenderSliver& insert(std::unique_ptr<RenderSliver> sliver, int index = -1);
  std::unique_ptr<RenderSliver> remove(RenderSliver& sliver);
  // Reorders the slivers to `order` (the same set of slivers).
  void setSliverOrder(const std::vector<RenderSliver*>& order);
  int sliverCount() const { return int(slivers_.size()); }
  RenderSliver* sliverAt(int i) const { return slivers_[size_t(i)].get(); }
  ViewportOffset& offset() const { return *offset_; }
  void setOffset(std::shared_ptr<ViewportOffset> offset);
  AxisDirection axisDirection() const { return axisDirection_; }
  void setAxisDirection(AxisDirection axisDirection);
  // Distance before and after the visible region in which slivers lay out children in advance.
  double cacheExtent() const { return cacheExtent_; }
  void setCacheExtent(double extent);
  // Along its axis the viewport is as long as its content, up to what it is allowed.
  bool shrinkWrap() const { return shrinkWrap_; }
  void setShrinkWrap(bool shrinkWrap);
  // Filling what it is given, its size follows its constraints alone: a scroll lays out the
  // viewport and its slivers, not what holds it.
  bool sizedByParent() const override { return !shrinkWrap_; }
  // How slivers that overflow the viewport are cut at its edges.
  Clip clipBehavior() const { return clip_; }
  void setClipBehavior(Clip clip);
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  std::optional<Rect> clippedFrameArea() const override;
  // A scroll changes what shows inside the clip, not the clip.
  std::optional<Rect> clippedFrameAreaForOwnChange() const override { return clippedFrameArea(); }
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
  void attach(PipelineOwner& owner) override;
  void detach() override;
  std::string debugName() const override { return "RenderViewport"; }

 protected:
  void performLayout() override;
  void setupParentData(RenderObject& child) override;

 private:
  void performShrinkWrapLayout(Axis axis);
  // Lays the slivers out in a viewport of that extent; gives their total scroll extent.
  double layoutSlivers(Axis axis, double mainExtent, double crossExtent);
  bool shrinkWrap_ = false;
  Clip clip_ = Clip::hardEdge;
  AxisDirection axisDirection_;
  std::shared_ptr<ViewportOffset> offset_;
  ListenerHandle offsetListener_;
  std::vector<std::unique_ptr<RenderSliver>> slivers_;
  bool overflows_ = false;
  // Where the last paint that painted this viewport clipped it on the frame, and which paint.
  std::optional<Rect> clippedFrameArea_;
  int clippedIn_ = -1;
  double cacheExtent_ = 0;
};

}  // namespace quillon
