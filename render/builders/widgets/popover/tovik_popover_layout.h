#pragma once

#include <string>

#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/geometry.h"
#include "quillon/navigation/custom_single_child_layout.h"

namespace tovik::render {

enum class TovikPopoverSide { below, above };

// Places a popover's panel next to its measured anchor: on the preferred side when it fits,
// else the other side when that fits, else the preferred side; aligned to the anchor's start
// (left), centre or end (right); moved by the offset and kept inside the safe area.
class TovikPopoverLayout : public quillon::SingleChildLayoutDelegate {
 public:
  TovikPopoverLayout(quillon::Rect anchor, bool fillAnchorWidth, TovikPopoverSide side, std::string align,
                     quillon::Offset offset, quillon::EdgeInsets padding)
      : anchor_(anchor),
        fillAnchorWidth_(fillAnchorWidth),
        side_(side),
        align_(std::move(align)),
        offset_(offset),
        padding_(padding) {}
  quillon::BoxConstraints getConstraintsForChild(const quillon::BoxConstraints& constraints) const override;
  quillon::Offset getPositionForChild(quillon::Size size, quillon::Size childSize) const override;
  bool shouldRelayout(const quillon::SingleChildLayoutDelegate& old) const override;

 private:
  quillon::Rect anchor_;
  bool fillAnchorWidth_;
  TovikPopoverSide side_;
  std::string align_;
  quillon::Offset offset_;
  quillon::EdgeInsets padding_;
};

}  // namespace tovik::render
