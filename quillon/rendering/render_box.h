#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "quillon/painting/text_style.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_object.h"

namespace quillon {

enum class ParentUsesSize { no, yes };

struct BoxParentData : ParentData {
  Offset offset;
};

// A render object in the two-dimensional box protocol: constraints in, size out.
class RenderBox : public RenderObject {
 public:
  void layout(const BoxConstraints& constraints, ParentUsesSize parentUsesSize = ParentUsesSize::no);
  const BoxConstraints& constraints() const { return constraints_; }
  Size size() const { return size_; }
  bool hasSize() const { return hasSize_; }

  double getMinIntrinsicWidth(double height) const { return computeMinIntrinsicWidth(height); }
  double getMaxIntrinsicWidth(double height) const { return computeMaxIntrinsicWidth(height); }
  double getMinIntrinsicHeight(double width) const { return computeMinIntrinsicHeight(width); }
  double getMaxIntrinsicHeight(double width) const { return computeMaxIntrinsicHeight(width); }
  // Distance from the top of the box to the baseline of its first line, if it has one.
  std::optional<double> getDistanceToBaseline(TextBaseline baseline) const {
    return computeDistanceToActualBaseline(baseline);
  }

  // Adds this box (and what is under it) to `result` when `position` is inside.
  virtual bool hitTest(HitTestResult& result, Offset position);
  virtual bool hitTestSelf(Offset position) { (void)position; return false; }
  virtual bool hitTestChildren(HitTestResult& result, Offset position) { (void)result; (void)position; return false; }

  Offset localToGlobal(Offset point, const RenderObject* ancestor = nullptr) const;
  Offset globalToLocal(Offset point, const RenderObject* ancestor = nullptr) const;
  Rect paintBounds() const { return Rect::fromOffsetSize({}, size_); }
  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;

  static Offset childOffset(const RenderBox& child);
  static void setChildOffset(RenderBox& child, Offset offset);

 protected:
  virtual double computeMinIntrinsicWidth(double height) const { (void)height; return 0; }
  virtual double computeMaxIntrinsicWidth(double height) const { (void)height; return 0; }
  virtual double computeMinIntrinsicHeight(double width) const { (void)width; return 0; }
  virtual double computeMaxIntrinsicHeight(double width) const { (void)width; return 0; }
  virtual std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) const {
    (void)baseline;
    return std::nullopt;
  }
  // Size for boxes sized by their parent alone.
  virtual Size computeSizeForConstraints(const BoxConstraints& c) const { return c.smallest(); }
  void performResize() override { setSize(computeSizeForConstraints(constraints_)); }
  void setupParentData(RenderObject& child) override;
  // A box is never endlessly large: on an axis without an end, one that asks for all the room
  // there is (or for an endless size) gets the least its constraints allow, so what comes after
  // it is not placed at an endless offset.
  void setSize(Size s) {
    size_ = {finiteExtent(s.width, constraints_.minWidth), finiteExtent(s.height, constraints_.minHeight)};
    hasSize_ = true;
  }
  static double finiteExtent(double extent, double least) {
    if (std::isfinite(extent)) return extent;
    return std::isfinite(least) ? least : 0;
  }
  bool hitTestChild(HitTestResult& result, RenderBox& child, Offset position);

 private:
  BoxConstraints constraints_;
  Size size_;
  bool hasSize_ = false;
  bool hasConstraints_ = false;
};

// A box with at most one child, placed at the child's parent-data offset.
class RenderProxyBox : public RenderBox {
 public:
  explicit RenderProxyBox(std::unique_ptr<RenderBox> child = nullptr);
  ~RenderProxyBox() override;

  RenderBox* child() const { return child_.get(); }
  // Replaces the child and hands back the previous one.
  std::unique_ptr<RenderBox> setChild(std::unique_ptr<RenderBox> child);
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  std::string debugName() const override { return "RenderProxyBox"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;
  std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) const override;

 private:
  std::unique_ptr<RenderBox> child_;
};

// A box whose children form a list; parent data of type `Data`.
class RenderContainerBox : public RenderBox {
 public:
  ~RenderContainerBox() override;
  const std::vector<std::unique_ptr<RenderBox>>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  RenderBox* childAt(int index) const { return children_[size_t(index)].get(); }

  // Inserts at `index` (at the end when out of range).
  RenderBox& insert(std::unique_ptr<RenderBox> child, int index = -1);
  RenderBox& add(std::unique_ptr<RenderBox> child) { return insert(std::move(child)); }
  std::unique_ptr<RenderBox> remove(RenderBox& child);
  // Reorders the children to `order` (the same set of children).
  void setChildOrder(const std::vector<RenderBox*>& order);
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;

 protected:
  void defaultPaint(PaintingContext& context, Offset offset);
  // Last child first, as it paints on top.
  bool defaultHitTestChildren(HitTestResult& result, Offset position);
  std::optional<double> defaultComputeDistanceToFirstActualBaseline(TextBaseline baseline) const;
  std::optional<double> defaultComputeDistanceToHighestActualBaseline(TextBaseline baseline) const;
  virtual std::unique_ptr<ParentData> createParentData() const { return std::make_unique<BoxParentData>(); }
  void setupParentData(RenderObject& child) override;
  virtual bool hasParentDataOfRightType(const ParentData* data) const {
    return dynamic_cast<const BoxParentData*>(data) != nullptr;
  }

 private:
  std::vector<std::unique_ptr<RenderBox>> children_;
};

}  // namespace quillon
