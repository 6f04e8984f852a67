/*
 * Layout runs in two passes: children without a position set the size of the stack, then
 * positioned children are laid out against that size and placed by their edges. The second pass
 * also notes whether a positioned child sticks out, and painting clips only in that case. The
 * indexed variant inherits the layout of all children but paints and hit-tests a single one, so
 * switching between them costs no layout.
 */
#include "quillon/rendering/render_stack.h"

#include <algorithm>

#include "quillon/painting/canvas.h"

namespace quillon {
namespace {

// Null when the child has no parent data or data of another type; callers then treat the child as
// not positioned.
const StackParentData* dataOf(const RenderBox& child) {
  return dynamic_cast<const StackParentData*>(child.parentData());
}

bool isPositioned(const RenderBox& child) {
  const auto* d = dataOf(child);
  return d && d->isPositioned();
}

}  // namespace

RenderStack::RenderStack(AlignmentDirectional alignment, TextDirection textDirection, StackFit fit, Clip clip)
    : clip_(clip), alignment_(alignment), textDirection_(textDirection), fit_(fit) {}

void RenderStack::setAlignment(AlignmentDirectional a) {
  if (a == alignment_) return;
  alignment_ = a;
  markNeedsLayout();
}
void RenderStack::setTextDirection(TextDirection d) {
  if (d == textDirection_) return;
  textDirection_ = d;
  markNeedsLayout();
}
void RenderStack::setFit(StackFit f) {
  if (f == fit_) return;
  fit_ = f;
  markNeedsLayout();
}
void RenderStack::setClip(Clip c) {
  if (c == clip_) return;
  clip_ = c;
  // Clipping affects painting only; the overflow flag from the last layout stays valid.
  markNeedsPaint();
}

void RenderStack::setPosition(RenderBox& child, const StackParentData& position) {
  auto* d = dynamic_cast<StackParentData*>(child.parentData());
  // A child without stack data is left alone, and an equal position does not trigger a layout.
  if (!d || *d == position) return;
  // The fields are copied one by one, so whatever the BoxParentData base holds is not overwritten.
  d->top = position.top;
  d->right = position.right;
  d->bottom = position.bottom;
  d->left = position.left;
  d->width = position.width;
  d->height = position.height;
  if (child.parent()) child.parent()->markNeedsLayout();
}

void RenderStack::performLayout() {
  const BoxConstraints& c = constraints();
  BoxConstraints nonPositioned;
  switch (fit_) {
    case StackFit::loose: nonPositioned = c.loosen(); break;
    case StackFit::expand: nonPositioned = BoxConstraints::tight(c.biggest()); break;
    case StackFit::passthrough: nonPositioned = c; break;
  }
  bool hasNonPositioned = false;
  // Starting from the minimums, the stack grows to the widest and the tallest of these children,
  // which may be two different ones.
  double width = c.minWidth, height = c.minHeight;
  for (const auto& child : children()) {
    if (isPositioned(*child)) continue;
    hasNonPositioned = true;
    child->layout(nonPositioned, ParentUsesSize::yes);
    width = std::max(width, child->size().width);
    height = std::max(height, child->size().height);
  }
  // With no child to measure, because there are none or all are positioned, the stack takes the
  // biggest size allowed.
  setSize(hasNonPositioned ? c.constrain({width, height}) : c.biggest());
  const Size s = size();
  // Start and end become left and right here, which is why a change of text direction needs a
  // layout.
  const Alignment align = alignment_.resolve(textDirection_);
  hasVisualOverflow_ = false;
  for (const auto& child : children()) {
    const StackParentData* d = dataOf(*child);
    if (!d || !d->isPositioned()) {
      setChildOffset(*child, align.inscribeOffset(s, child->size()));
      continue;
    }
    BoxConstraints cc;
    // Two opposite edges fix the extent and win over an explicit width: in a stack 100 wide, left
    // 10 and right 20 give 70. Edges that add up to more than the stack give 0 rather than a
    // negative width.
    if (d->left && d->right) {
      cc.minWidth = cc.maxWidth = std::max(0.0, s.width - *d->right - *d->left);
    } else if (d->width) {
      cc.minWidth = cc.maxWidth = *d->width;
    }
    if (d->top && d->bottom) {
      cc.minHeight = cc.maxHeight = std::max(0.0, s.height - *d->bottom - *d->top);
    } else if (d->height) {
      cc.minHeight = cc.maxHeight = *d->height;
    }
    child->layout(cc, ParentUsesSize::yes);
    const Size cs = child->size();
    double x, y;
    // Left wins when both edges are set. With only right at 20, a child 30 wide in a stack of 100
    // starts at 50; with neither, the alignment decides this axis alone.
    if (d->left) x = *d->left;
    else if (d->right) x = s.width - *d->right - cs.width;
    else x = align.inscribeOffset(s, cs).dx;
    if (d->top) y = *d->top;
    else if (d->bottom) y = s.height - *d->bottom - cs.height;
    else y = align.inscribeOffset(s, cs).dy;
    // Touching an edge exactly does not count as overflow.
    if (x < 0 || x + cs.width > s.width || y < 0 || y + cs.height > s.height) hasVisualOverflow_ = true;
    setChildOffset(*child, {x, y});
  }
}

void RenderStack::paint(PaintingContext& context, Offset offset) {
  // The clip is skipped when everything fits, as it would cut nothing from the children's boxes.
  if (clip_ != Clip::none && hasVisualOverflow_) {
    context.pushClipRect(paintBounds().shift(offset), [&] { defaultPaint(context, offset); });
    return;
  }
  defaultPaint(context, offset);
}

// Positioned children are left out of the intrinsic sizes, as they are when layout picks the size;
// a stack with no others answers 0.
double RenderStack::computeMinIntrinsicWidth(double h) const {
  double r = 0;
  for (const auto& c : children())
    if (!isPositioned(*c)) r = std::max(r, c->getMinIntrinsicWidth(h));
  return r;
}
double RenderStack::computeMaxIntrinsicWidth(double h) const {
  double r = 0;
  for (const auto& c : children())
    if (!isPositioned(*c)) r = std::max(r, c->getMaxIntrinsicWidth(h));
  return r;
}
double RenderStack::computeMinIntrinsicHeight(double w) const {
  double r = 0;
  for (const auto& c : children())
    if (!isPositioned(*c)) r = std::max(r, c->getMinIntrinsicHeight(w));
  return r;
}
double RenderStack::computeMaxIntrinsicHeight(double w) const {
  double r = 0;
  for (const auto& c : children())
    if (!isPositioned(*c)) r = std::max(r, c->getMaxIntrinsicHeight(w));
  return r;
}

RenderIndexedStack::RenderIndexedStack(std::optional<int> index, AlignmentDirectional alignment,
                                       TextDirection textDirection, StackFit fit)
    : RenderStack(alignment, textDirection, fit, Clip::hardEdge), index_(index) {}

void RenderIndexedStack::setIndex(std::optional<int> index) {
  if (index == index_) return;
  index_ = index;
  // Every child is already laid out whatever the index, so a repaint is enough.
  markNeedsPaint();
}

RenderBox* RenderIndexedStack::shown() const {
  // No index, a negative one or one past the last child shows nothing: with 3 children, index 3
  // gives null.
  if (!index_ || *index_ < 0 || *index_ >= childCount()) return nullptr;
  return childAt(*index_);
}

void RenderIndexedStack::paint(PaintingContext& context, Offset offset) {
  RenderBox* child = shown();
  if (!child) return;
  auto draw = [&] { context.paintChild(*child, offset + childOffset(*child)); };
  // The flag covers all positioned children, so the clip may be pushed because of one that is not
  // shown.
  if (clip_ != Clip::none && hasVisualOverflow_)
    context.pushClipRect(paintBounds().shift(offset), draw);
  else
    draw();
}

bool RenderIndexedStack::hitTestChildren(HitTestResult& result, Offset position) {
  RenderBox* child = shown();
  // Children that are not shown cannot be hit, and with none shown the test fails.
  return child && hitTestChild(result, *child, position);
}

}  // namespace quillon
