#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/edge_insets.h"
#include "quillon/navigation/custom_single_child_layout.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/text_style.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

enum class TooltipTriggerMode { longPress, tap, manual };

// A short text shown above or below its child, in the overlay, while the mouse rests on the
// child or after a long press (or tap) on it.
class Tooltip : public StatefulView {
 public:
  Tooltip(std::string message, ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), message(std::move(message)), child(std::move(child)) {}
  std::string message;
  ViewRef child;
  TooltipTriggerMode triggerMode = TooltipTriggerMode::longPress;
  // From the mouse entering to the tooltip appearing.
  FrameDuration waitDuration = FrameDuration{0};
  // How long it stays after a long press ends or a tap.
  FrameDuration showDuration = std::chrono::milliseconds(1500);
  // How long it stays after the mouse leaves.
  FrameDuration exitDuration = std::chrono::milliseconds(100);
  bool preferBelow = true;
  double verticalOffset = 24.0;
  double height = 32.0;
  // Set: the bubble's size limits, in place of the minimum height.
  std::optional<BoxConstraints> constraints;
  EdgeInsets padding = EdgeInsets::symmetric(8.0, 4.0);
  // Room kept empty around the bubble.
  EdgeInsets margin = EdgeInsets::zero();
  // Absent: the theme's defaults.
  std::optional<BoxDecoration> decoration;
  std::optional<TextStyle> textStyle;
  std::unique_ptr<State> createState() const override;
};

// What a key on a tooltip finds: for showing it from code (the manual trigger) and hiding it.
class TooltipState : public StateOf<Tooltip> {
 public:
  virtual void ensureTooltipVisible() = 0;
  virtual void hide() = 0;
  virtual bool isVisible() const = 0;
};

// Puts a child next to a target point: below it when it fits there (or when it does not fit
// above either), centred on it horizontally and kept `margin` inside the box.
class TooltipPositionDelegate : public SingleChildLayoutDelegate {
 public:
  TooltipPositionDelegate(Offset target, double verticalOffset, bool preferBelow, double margin = 10.0)
      : target_(target), verticalOffset_(verticalOffset), preferBelow_(preferBelow), margin_(margin) {}
  BoxConstraints getConstraintsForChild(const BoxConstraints& constraints) const override {
    return constraints.loosen();
  }
  Offset getPositionForChild(Size size, Size childSize) const override;
  bool shouldRelayout(const SingleChildLayoutDelegate& old) const override;

 private:
  Offset target_;
  double verticalOffset_;
  bool preferBelow_;
  double margin_;
};

}  // namespace quillon
