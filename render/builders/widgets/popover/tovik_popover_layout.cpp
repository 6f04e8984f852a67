/*
 * Works out the size limits and the position of a popover's panel from the anchor's rectangle. The
 * limits come from the incoming constraints less the padding, and the position is then chosen from
 * the size the panel took within them. Both steps clamp their results, so small rooms and large
 * panels still give usable numbers.
 */
#include "render/builders/widgets/popover/tovik_popover_layout.h"

#include <algorithm>

namespace tovik::render {
namespace {

// Clamps without asserting on a value that is not a number: it stays as it is.
double clampInto(double value, double low, double high) { return std::max(low, std::min(value, high)); }

}  // namespace

quillon::BoxConstraints TovikPopoverLayout::getConstraintsForChild(
    const quillon::BoxConstraints& incoming) const {
  quillon::BoxConstraints c;
  // With 400 wide and 16 of padding on each side the panel may take 368; with only 20 wide the
  // difference is -12 and becomes 0.
  c.maxWidth = clampInto(incoming.maxWidth - padding_.left - padding_.right, 0.0, incoming.maxWidth);
  c.maxHeight = clampInto(incoming.maxHeight - padding_.top - padding_.bottom, 0.0, incoming.maxHeight);
  c.minHeight = 0.0;
  // Capped at the maximum so that the minimum can't exceed it: a 500 wide anchor with a maximum of
  // 368 gives 368.
  c.minWidth = fillAnchorWidth_ ? clampInto(anchor_.width(), 0.0, c.maxWidth) : 0.0;
  return c;
}

quillon::Offset TovikPopoverLayout::getPositionForChild(quillon::Size size, quillon::Size child) const {
  const double top = padding_.top;
  const double bottom = size.height - padding_.bottom;
  const double below = anchor_.bottom + offset_.dy;
  const double above = anchor_.top - child.height + offset_.dy;
  // Written so that a comparison with a value that is not a number counts as not fitting.
  const bool fitsBelow = below + child.height <= bottom;
  const bool fitsAbove = above >= top;
  double y;
  if (side_ == TovikPopoverSide::above)
    y = fitsAbove ? above : fitsBelow ? below : above;
  else
    y = fitsBelow ? below : fitsAbove ? above : below;
  // A panel taller than the room is pinned to the top edge: top 20, bottom 600 and height 700 give
  // -100, which is raised to 20.
  const double lowest = clampInto(bottom - child.height, top, bottom);
  y = clampInto(y, top, lowest);

  double x;
  if (align_ == "center")
    x = anchor_.left + anchor_.width() / 2 - child.width / 2;
  else if (align_ == "end")
    x = anchor_.right - child.width;
  else
    x = anchor_.left;
  // Added before the clamp, so an offset can't push the panel past the padding.
  x += offset_.dx;
  const double left = padding_.left;
  const double right = size.width - padding_.right;
  const double rightmost = clampInto(right - child.width, left, right);
  x = clampInto(x, left, rightmost);
  return {x, y};
}

bool TovikPopoverLayout::shouldRelayout(const quillon::SingleChildLayoutDelegate& old) const {
  const auto* o = dynamic_cast<const TovikPopoverLayout*>(&old);
  // A delegate of another type forces a new layout. A new field that affects size or position has
  // to join this comparison, or its changes would not be laid out.
  return !o || o->anchor_ != anchor_ || o->fillAnchorWidth_ != fillAnchorWidth_ || o->side_ != side_ ||
         o->align_ != align_ || o->offset_ != offset_ || o->padding_ != padding_;
}

}  // namespace tovik::render
