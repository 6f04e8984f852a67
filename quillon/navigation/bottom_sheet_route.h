#pragma once

#include <functional>
#include <optional>

#include "quillon/navigation/modal_route.h"

namespace quillon {

enum class SheetDrag { disabled, enabled };

// A sheet that slides up from the bottom over a dimming barrier. Dragged down far or fast
// enough it closes; let go otherwise it slides back up.
class ModalBottomSheetRoute : public ModalRoute {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;
  explicit ModalBottomSheetRoute(Builder builder, RouteSettings settings = {})
      : ModalRoute(std::move(settings)), builder(std::move(builder)) {}
  Builder builder;
  std::optional<Color> color = Color(0x8A000000);
  BarrierDismissible dismissible = BarrierDismissible::yes;
  SheetDrag drag = SheetDrag::enabled;
  // Without it the sheet is at most 9/16 of the screen's height.
  bool isScrollControlled = false;
  std::function<ViewRef(ViewRef)> wrap;

  bool opaque() const override { return false; }
  FrameDuration transitionDuration() const override { return std::chrono::milliseconds(250); }
  FrameDuration reverseTransitionDuration() const override { return std::chrono::milliseconds(200); }
  BarrierDismissible barrierDismissible() const override { return dismissible; }
  std::optional<Color> barrierColor() const override { return color; }
  ViewRef buildPage(BuildContext& context, const AnimationRef<double>& animation,
                    const AnimationRef<double>& secondaryAnimation) override;

  // A downward fling faster than this (logical pixels per second) closes the sheet.
  static constexpr double kMinFlingVelocity = 700.0;
  static constexpr double kCloseProgressThreshold = 0.5;

 private:
  void dragged(double delta, double sheetHeight);
  void dragEnded(double velocity);
};

// Opens a bottom sheet over the navigator around `context`, with the surroundings of `context`.
base::Future<std::any> showModalBottomSheet(const Element& context, ModalBottomSheetRoute::Builder builder,
                                            SheetDrag drag = SheetDrag::enabled, bool isScrollControlled = false);

}  // namespace quillon
