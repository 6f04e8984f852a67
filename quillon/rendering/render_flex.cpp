/*
 * Sizes and places children along a main axis: inflexible children are measured first, the space
 * they leave is divided among the flexible ones, and positions then follow from the alignments.
 * The flex and fit of a child live in its parent data, written by setFlex and read by layout and
 * by the intrinsic size queries. Layout also records how far the children overrun the box, which
 * paint uses to decide whether to clip.
 */
#include "quillon/rendering/render_flex.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/canvas.h"

namespace quillon {
namespace {

int flexOf(const RenderBox& child) {
  auto* d = dynamic_cast<const FlexParentData*>(child.parentData());
  return d ? d->flex : 0;
}
FlexFit fitOf(const RenderBox& child) {
  auto* d = dynamic_cast<const FlexParentData*>(child.parentData());
  return d ? d->fit : FlexFit::tight;
}
double mainOf(Size s, Axis a) { return a == Axis::horizontal ? s.width : s.height; }
double crossOf(Size s, Axis a) { return a == Axis::horizontal ? s.height : s.width; }

}  // namespace

RenderFlex::RenderFlex(FlexConfig config) : config_(config) {}

void RenderFlex::setConfig(const FlexConfig& config) {
  if (config == config_) return;
  config_ = config;
  markNeedsLayout();
}

// Does nothing when the child's parent data is not FlexParentData. The parent is marked rather
// than the child, because the factor changes how the parent divides its space.
void RenderFlex::setFlex(RenderBox& child, int flex, FlexFit fit) {
  if (auto* d = dynamic_cast<FlexParentData*>(child.parentData())) {
    if (d->flex == flex && d->fit == fit) return;
    d->flex = flex;
    d->fit = fit;
    if (child.parent()) child.parent()->markNeedsLayout();
  }
}

void RenderFlex::performLayout() {
  const BoxConstraints& c = constraints();
  const Axis axis = config_.direction;
  const double maxMain = c.maxOf(axis);
  // An unbounded main axis has no free space to divide, so flexible children then get an infinite
  // maximum and no minimum.
  const bool canFlex = std::isfinite(maxMain);
  const double maxCross = axis == Axis::horizontal ? c.maxHeight : c.maxWidth;
  const bool stretch = config_.crossAxisAlignment == CrossAxisAlignment::stretch;
  // Limits come in as main and cross extents and are put in width and height order here; stretch
  // raises the cross minimum to the maximum.
  auto childConstraints = [&](double minMain, double maxMainExtent) {
    BoxConstraints cc;
    if (axis == Axis::horizontal) {
      cc = {minMain, maxMainExtent, stretch ? maxCross : 0, maxCross};
    } else {
      cc = {stretch ? maxCross : 0, maxCross, minMain, maxMainExtent};
    }
    return cc;
  };

  const int count = childCount();
  const double totalSpacing = count > 1 ? config_.spacing * (count - 1) : 0;
  int totalFlex = 0;
  double allocated = 0;
  double crossSize = 0;
  double maxAscent = 0, maxDescent = 0;
  const bool baseline = config_.crossAxisAlignment == CrossAxisAlignment::baseline && axis == Axis::horizontal;
  auto track = [&](RenderBox& child) {
    crossSize = std::max(crossSize, crossOf(child.size(), axis));
    if (baseline) {
      // A child with no baseline stands on the line with its bottom edge. Heights 20 and 30 with
      // baselines at 15 and 10 give ascent 15 and descent 20, so the row needs 35, more than
      // either child.
      const double d = child.getDistanceToBaseline(config_.textBaseline).value_or(child.size().height);
      maxAscent = std::max(maxAscent, d);
      maxDescent = std::max(maxDescent, child.size().height - d);
    }
  };
  for (const auto& child : children()) {
    const int flex = flexOf(*child);
    if (flex > 0) {
      totalFlex += flex;
      continue;
    }
    // Unbounded on the main axis, so the child reports the extent it wants. ParentUsesSize::yes
    // lets a later change in the child reach this layout, which depends on the child's size.
    child->layout(childConstraints(0, kInfinity), ParentUsesSize::yes);
    allocated += mainOf(child->size(), axis);
    track(*child);
  }
  // A limit of 300 with spacing 10, an inflexible child of 40 and factors 1 and 2 leaves 300 - 40
  // - 20 = 240, or 80 per unit: extents 80 and 160. The clamp keeps extents from going negative
  // when inflexible children already fill the axis.
  const double freeSpace = std::max(0.0, (canFlex ? maxMain : 0) - allocated - totalSpacing);
  if (totalFlex > 0) {
    const double perFlex = canFlex ? freeSpace / totalFlex : kInfinity;
    for (const auto& child : children()) {
      const int flex = flexOf(*child);
      if (flex <= 0) continue;
      const double extent = canFlex ? perFlex * flex : kInfinity;
      // A tight fit forces the full share by making the minimum equal the maximum; a loose child
      // may stay smaller. An infinite share cannot serve as a minimum, so it becomes 0.
      const double minMain = (fitOf(*child) == FlexFit::tight && std::isfinite(extent)) ? extent : 0;
      child->layout(childConstraints(minMain, extent), ParentUsesSize::yes);
      allocated += mainOf(child->size(), axis);
      track(*child);
    }
  }
  if (baseline) crossSize = std::max(crossSize, maxAscent + maxDescent);
  const double used = allocated + totalSpacing;
  const double idealMain = (config_.mainAxisSize == MainAxisSize::max && canFlex) ? maxMain : used;
  Size s = axis == Axis::horizontal ? c.constrain({idealMain, crossSize}) : c.constrain({crossSize, idealMain});
  setSize(s);
  const double actualMain = mainOf(s, axis);
  const double actualCross = crossOf(s, axis);
  // Measured against the constrained size, because the constraints may grant less than the
  // children use.
  overflow_ = std::max(0.0, used - actualMain);

  const double remaining = std::max(0.0, actualMain - used);
  double leading = 0, between = 0;
  // With 60 left over for three children, spaceBetween puts 30 between them, spaceAround 20 with
  // 10 at each end, and spaceEvenly 15 everywhere. The count checks avoid dividing by zero.
  switch (config_.mainAxisAlignment) {
    case MainAxisAlignment::start: break;
    case MainAxisAlignment::end: leading = remaining; break;
    case MainAxisAlignment::center: leading = remaining / 2; break;
    case MainAxisAlignment::spaceBetween: between = count > 1 ? remaining / (count - 1) : 0; break;
    case MainAxisAlignment::spaceAround:
      between = count > 0 ? remaining / count : 0;
      leading = between / 2;
      break;
    case MainAxisAlignment::spaceEvenly:
      between = count > 0 ? remaining / (count + 1) : 0;
      leading = between;
      break;
  }
  // The configured spacing comes on top of the shared space; `used` already contains it, so
  // `remaining` does not.
  between += config_.spacing;
  const bool flipMain = axis == Axis::horizontal ? config_.textDirection == TextDirection::rtl
                                                 : config_.verticalDirection == VerticalDirection::up;
  const bool flipCross = axis == Axis::horizontal ? config_.verticalDirection == VerticalDirection::up
                                                  : config_.textDirection == TextDirection::rtl;
  // A flipped axis is walked from the far end: in a box of 100, children of 30 and 20 with no gap
  // land at 70 and 50.
  double pos = flipMain ? actualMain - leading : leading;
  for (const auto& child : children()) {
    const Size cs = child->size();
    double cross = 0;
    switch (config_.crossAxisAlignment) {
      case CrossAxisAlignment::start: cross = flipCross ? actualCross - crossOf(cs, axis) : 0; break;
      case CrossAxisAlignment::end: cross = flipCross ? 0 : actualCross - crossOf(cs, axis); break;
      case CrossAxisAlignment::center: cross = (actualCross - crossOf(cs, axis)) / 2; break;
      case CrossAxisAlignment::stretch: cross = 0; break;
      case CrossAxisAlignment::baseline:
        if (axis == Axis::horizontal)
          cross = maxAscent - child->getDistanceToBaseline(config_.textBaseline).value_or(cs.height);
        break;
    }
    const double extent = mainOf(cs, axis);
    double mainPos;
    if (flipMain) {
      mainPos = pos - extent;
      pos -= extent + between;
    } else {
      mainPos = pos;
      pos += extent + between;
    }
    setChildOffset(*child, axis == Axis::horizontal ? Offset{mainPos, cross} : Offset{cross, mainPos});
  }
}

void RenderFlex::paint(PaintingContext& context, Offset offset) {
  if (overflow_ > 0) {
    // Children that do not fit are cut at the box edge.
    context.pushClipRect(paintBounds().shift(offset), [&] { defaultPaint(context, offset); });
    return;
  }
  defaultPaint(context, offset);
}

double RenderFlex::intrinsicSize(Axis sizing, double extent, bool max) const {
  const Axis axis = config_.direction;
  const int count = childCount();
  const double spacing = count > 1 ? config_.spacing * (count - 1) : 0;
  auto measure = [&](const RenderBox& child, Axis dir, double other) {
    if (dir == Axis::horizontal)
      return max ? child.getMaxIntrinsicWidth(other) : child.getMinIntrinsicWidth(other);
    return max ? child.getMaxIntrinsicHeight(other) : child.getMinIntrinsicHeight(other);
  };
  if (sizing == axis) {
    // Main axis: inflexible children add up; flexible ones need their largest size per flex unit.
    double inflexible = 0, maxFlexFraction = 0;
    int totalFlex = 0;
    for (const auto& child : children()) {
      const int flex = flexOf(*child);
      const double size = measure(*child, sizing, extent);
      if (flex > 0) {
        totalFlex += flex;
        // Sizes of 50 at factor 1 and 60 at factor 2 need 50 and 30 per unit; the larger, times 3
        // units, gives 150, enough for both.
        maxFlexFraction = std::max(maxFlexFraction, size / flex);
      } else {
        inflexible += size;
      }
    }
    return maxFlexFraction * totalFlex + inflexible + spacing;
  }
  // Cross axis: the largest child, with flexible children given their share of `extent`.
  double inflexibleMain = 0;
  int totalFlex = 0;
  for (const auto& child : children()) {
    const int flex = flexOf(*child);
    if (flex > 0) {
      totalFlex += flex;
    } else {
      inflexibleMain += axis == Axis::horizontal ? child->getMaxIntrinsicWidth(kInfinity)
                                                 : child->getMaxIntrinsicHeight(kInfinity);
    }
  }
  const double perFlex = totalFlex > 0 ? std::max(0.0, extent - inflexibleMain - spacing) / totalFlex : 0;
  double result = 0;
  for (const auto& child : children()) {
    const int flex = flexOf(*child);
    const double mainExtent = flex > 0 ? perFlex * flex : kInfinity;
    result = std::max(result, measure(*child, sizing, std::isfinite(extent) ? mainExtent : kInfinity));
  }
  return result;
}

// Whether the argument runs along the main or the cross axis depends on the direction: for a row,
// a height query takes the cross axis branch and shares out the given width.
double RenderFlex::computeMinIntrinsicWidth(double h) const { return intrinsicSize(Axis::horizontal, h, false); }
double RenderFlex::computeMaxIntrinsicWidth(double h) const { return intrinsicSize(Axis::horizontal, h, true); }
double RenderFlex::computeMinIntrinsicHeight(double w) const { return intrinsicSize(Axis::vertical, w, false); }
double RenderFlex::computeMaxIntrinsicHeight(double w) const { return intrinsicSize(Axis::vertical, w, true); }

std::optional<double> RenderFlex::computeDistanceToActualBaseline(TextBaseline b) const {
  if (config_.direction == Axis::horizontal) return defaultComputeDistanceToHighestActualBaseline(b);
  return defaultComputeDistanceToFirstActualBaseline(b);
}

}  // namespace quillon
