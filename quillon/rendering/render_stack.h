/*
 * Declares a box that layers its children and a variant that reveals one of them at a time. Each
 * child's position lives in its parent data, which the stack creates and layout reads back, so a
 * position can be changed through the child alone. Layout leaves behind an overflow flag that
 * painting in both classes consults, so layout must come first.
 */
#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// How the stack's constraints reach children without a position: loose drops the minimums, expand
// forces the biggest size, passthrough hands them on unchanged.
enum class StackFit { loose, expand, passthrough };
// The stacks here only tell none from the rest; the other values all lead to the same rectangular
// clip.
enum class Clip { none, hardEdge, antiAlias, antiAliasWithSaveLayer };

struct StackParentData : BoxParentData {
  std::optional<double> top, right, bottom, left, width, height;
  // One set field is enough, even just a width, and a value of 0 counts as set. Such a child no
  // longer helps size the stack.
  bool isPositioned() const { return top || right || bottom || left || width || height; }
  // Compares the position only, not what the base holds, so setPosition can detect a change of
  // position.
  bool operator==(const StackParentData& o) const {
    return top == o.top && right == o.right && bottom == o.bottom && left == o.left && width == o.width &&
           height == o.height;
  }
};

// Stacks children on top of each other; positioned children are placed by their edges.
class RenderStack : public RenderContainerBox {
 public:
  explicit RenderStack(AlignmentDirectional alignment = AlignmentDirectional::topStart(),
                       TextDirection textDirection = TextDirection::ltr, StackFit fit = StackFit::loose,
                       Clip clip = Clip::hardEdge);
  void setAlignment(AlignmentDirectional a);
  void setTextDirection(TextDirection d);
  void setFit(StackFit f);
  void setClip(Clip c);
  // Static because it finds the stack through the child's parent, which is asked for a new layout.
  static void setPosition(RenderBox& child, const StackParentData& position);

  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override { return defaultHitTestChildren(result, position); }
  std::string debugName() const override { return "RenderStack"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;
  std::optional<double> computeDistanceToActualBaseline(TextBaseline b) const override {
    return defaultComputeDistanceToHighestActualBaseline(b);
  }
  std::unique_ptr<ParentData> createParentData() const override { return std::make_unique<StackParentData>(); }
  // Checks the dynamic type, since layout reads positions through the same cast.
  bool hasParentDataOfRightType(const ParentData* d) const override {
    return dynamic_cast<const StackParentData*>(d) != nullptr;
  }
  // Reset and recomputed by each layout; protected because the indexed stack's painting reads it
  // too.
  bool hasVisualOverflow_ = false;
  Clip clip_;

 private:
  AlignmentDirectional alignment_;
  TextDirection textDirection_;
  StackFit fit_;
};

// A stack that shows only the child at `index` (all are laid out).
class RenderIndexedStack : public RenderStack {
 public:
  // Takes no clip and passes hardEdge on to the base.
  explicit RenderIndexedStack(std::optional<int> index = 0,
                              AlignmentDirectional alignment = AlignmentDirectional::topStart(),
                              TextDirection textDirection = TextDirection::ltr, StackFit fit = StackFit::loose);
  void setIndex(std::optional<int> index);
  std::optional<int> index() const { return index_; }
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  std::string debugName() const override { return "RenderIndexedStack"; }

 private:
  // Null when the index is empty or out of range; painting and hit testing both go through it and
  // so agree on the child.
  RenderBox* shown() const;
  std::optional<int> index_;
};

}  // namespace quillon
